// wrenfield-cli view: a view's loops and cels as text, as a PNG sheet, or written back.

#include "cli/commands/Commands.h"
#include "cli/commands/RasterCommand.h"
#include "core/raster/ViewFormat.h"
#include "core/resources/ResourceType.h"

namespace wf::cli {

namespace {

Result LoadViewModel(const ResourceBlob& blob, std::unique_ptr<RasterResource>& out) {
    auto view = std::make_unique<ViewResource>();
    Result r = LoadView(blob, *view);
    out = std::move(view);
    return r;
}

void DescribeView(const RasterResource& model, int number, std::ostream& out) {
    const auto& view = static_cast<const ViewResource&>(model);
    out << "view " << number << ": " << view.LoopCount() << " loops\n";
    for (int l = 0; l < view.LoopCount(); ++l) {
        out << "loop " << l << ": " << view.CelCount(l) << " cels";
        if (view.MirrorOf(l) >= 0) out << ", mirror of loop " << view.MirrorOf(l);
        out << "\n";
        for (int c = 0; c < view.CelCount(l); ++c) {
            const Cel& cel = *view.CelAt({l, c});
            out << "  cel " << c << ": " << cel.width << "x" << cel.height << ", placement "
                << int{cel.x} << "," << int{cel.y} << ", transparent " << int{cel.transparent}
                << "\n";
        }
    }
}

IndexedImage ViewImage(const RasterResource& model) {
    return ViewSheet(static_cast<const ViewResource&>(model)).image;
}

constexpr RasterCommandKind kView{"view", ResourceType::View, LoadViewModel, DescribeView,
                                  ViewImage};

}  // namespace

int RunView(CliContext& ctx) {
    return RunRasterCommand(ctx, kView);
}

}  // namespace wf::cli
