// The paper on the screen: a scroll box holding the drawing, the selection overlay and the
// mouse-construction overlay, at a zoom of 1 … 120 pixels per centimetre.
#pragma once

#include <QImage>
#include <QScrollArea>

class QLineEdit;

namespace qv::app {

class TPaperDrawing;
class TPaperLayers;

class TPaperView final : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int MinResolution = 1;
    static constexpr int MaxResolution = 120;

    explicit TPaperView(QWidget* parent = nullptr);

    // The drawing shown from now on (not owned; null shows nothing).
    void SetDrawing(TPaperDrawing* drawing);

    // The zoom in pixels per centimetre, limited to 1 … 120 (and lowered further when the
    // sheet image would be too large). Setting it redraws the paper from scratch.
    void SetResolution(int pixelsPerCm);
    int Resolution() const { return m_resolution; }
    void ZoomIn() { SetResolution(m_resolution + 1); }
    void ZoomOut() { SetResolution(m_resolution - 1); }

    // The resolution box of the paper tool bar ("EditRes"): Enter or leaving it applies the
    // typed number, limited to 1 … 120.
    QLineEdit* ResolutionBox() const { return m_resolutionBox; }

    // Runs a drawing pass; a request during a pass is done once the pass has ended.
    void Redraw();
    // Whether a drawing pass is going on.
    bool Drawing() const { return m_inPass; }

    // The selection overlay: [overlay] over the paper, or nothing when it is null.
    void SetSelectionOverlay(const QImage& overlay);
    // The mouse-construction overlay, brought to the front while a construction is made.
    void SetConstructionOverlay(const QImage& overlay);

    // The images as shown, for tests and screenshots.
    QImage PaperImage() const;
    QImage SelectionOverlay() const;

Q_SIGNALS:
    // A drawing pass has ended.
    void Redrawn();
    // The resolution changed to [pixelsPerCm].
    void ResolutionChanged(int pixelsPerCm);
    // The user double-clicked the scroll box outside the paper.
    void LookupRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ApplyResolutionBox();

    TPaperDrawing* m_drawing = nullptr;
    TPaperLayers* m_layers = nullptr;
    QLineEdit* m_resolutionBox = nullptr;
    int m_resolution = 20;
    bool m_inPass = false;
    bool m_again = false;
};

}  // namespace qv::app
