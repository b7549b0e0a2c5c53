// Pictures and captions: "obraz" and "napis".
#include "Constructors.h"

#include <filesystem>
#include <map>
#include <memory>

#include "CallPattern.h"
#include "script/FilePaths.h"
#include "script/MessageIds.h"
#include "script/Picture.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The picture file written as [name] in the task, looked up as includes are: beside the
// task, in the working directory, in the program's folder. Empty when it is nowhere.
std::string ResolvePicture(const TRuntime& runtime, const std::string& name) {
    const TSourcePaths& paths = runtime.sourcePaths;
    const std::filesystem::path folders[] = {paths.taskFolder, paths.workingFolder, paths.programFolder};
    return FindFile(name, folders);
}

}  // namespace

// obraz(A, B, file, floating): a picture stretched between the corners A and B. The host
// loads and decodes the file; one that cannot be found or loaded gives warning 109 and a
// picture object without a picture. A file named more than once is loaded once per call.
TQVSRef BuiltinObraz(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(4)) return {};
    using namespace Accepts;
    const TForm form{{Point, Point, Text, Number}, nullptr};
    std::map<std::string, std::shared_ptr<const TPicture>> loaded;
    pattern.ForEachCombination(0, pattern.Supplied() == 4 ? 4 : 0, [&](const TCombination& v) {
        if (!form.Fits(v.Values())) return;
        const std::string& name = v.Text(2);
        auto found = loaded.find(name);
        if (found == loaded.end()) {
            std::shared_ptr<const TPicture> picture;
            const std::string path = ResolvePicture(runtime, name);
            if (!path.empty()) {
                THostCallGuard guard;
                picture = runtime.Host().LoadPicture(path);
            }
            found = loaded.emplace(name, std::move(picture)).first;
        }
        TQVImage& image = pattern.Make<TQVImage>();
        image.a = v.Point(0);
        image.b = v.Point(1);
        image.flag = IsFlag(v.Number(3)) ? 1 : 0;
        image.picture = found->second;
        if (!image.picture) pattern.Warn(TMsg::PictureNotLoaded, {name});
    });
    return pattern.Finish(TMsg::BuiltinFailed);
}

// napis(A, text, font, size, floating): a caption at A. Its Greek letters keep the
// proportion the settings give the Greek font to the description font.
TQVSRef BuiltinNapis(TRuntime& runtime, const TBuiltinCall& call) {
    TCallPattern pattern(runtime, call);
    if (!pattern.ReadArguments(5)) return {};
    using namespace Accepts;
    const TForm form{{Point, Text, Text, Number, Number}, nullptr};
    const TDescriptionSettings& description = runtime.Settings().Description;
    pattern.ForEachCombination(0, pattern.Supplied() == 5 ? 5 : 0, [&](const TCombination& v) {
        if (!form.Fits(v.Values())) return;
        TQVLabel& label = pattern.Make<TQVLabel>();
        label.position = v.Point(0);
        label.text = v.Text(1);
        label.fontName = v.Text(2);
        label.size = v.Number(3);
        label.flag = IsFlag(v.Number(4)) ? 1 : 0;
        label.greekFontName = description.FontGreekName;
        // The settings keep font sizes above 0; a zero here would only divide by it.
        const Real ratio = description.FontSize > 0 ? description.FontGreekSize / description.FontSize : 1;
        label.greekSize = label.size * ratio;
    });
    return pattern.Finish(TMsg::BuiltinFailed);
}

}  // namespace qv
