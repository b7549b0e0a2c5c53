// The sheet state of a new runtime, taken from the settings.
#include "script/SheetState.h"

#include "core/Settings.h"

namespace qv {

TSheetState TSheetState::FromSettings(const TPaperSettings& paper) {
    TSheetState sheet;
    sheet.borderTop = paper.BorderTop;
    sheet.borderBottom = paper.BorderBottom;
    sheet.borderLeft = paper.BorderLeft;
    sheet.borderRight = paper.BorderRight;
    sheet.innerMargin = paper.DrawBorder;
    sheet.borderLineWidth = paper.BorderLineWidth;
    return sheet;
}

}  // namespace qv
