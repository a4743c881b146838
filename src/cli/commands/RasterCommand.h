#pragma once
// What the view, font and cursor commands share: GAME NUMBER arguments, loading the resource
// into its model, and the --info, --png and --serialize outputs. Each command supplies how its
// model is loaded, described and drawn.

#include <memory>
#include <ostream>

#include "cli/CliCommand.h"
#include "core/raster/RasterImage.h"
#include "core/raster/RasterResource.h"
#include "core/resources/ResourceBlob.h"

namespace wf::cli {

/// Arguments every raster command takes.
inline constexpr const char* kRasterUsage =
    "GAME NUMBER [--info] [--png FILE [--scale N]] [--serialize FILE]";

/// One raster command: its name, resource type and the model-specific steps.
struct RasterCommandKind {
    const char* name;
    ResourceType type;
    /// Reads the blob into a model; a failure saying what is wrong when it cannot be read.
    Result (*load)(const ResourceBlob& blob, std::unique_ptr<RasterResource>& out);
    /// Writes the --info description.
    void (*describe)(const RasterResource& model, int number, std::ostream& out);
    /// The --png image (colour indexes, kTransparentIndex shows nothing).
    IndexedImage (*image)(const RasterResource& model);
};

/// Runs a raster command; with none of --info, --png and --serialize it prints the info.
int RunRasterCommand(CliContext& ctx, const RasterCommandKind& kind);

}  // namespace wf::cli
