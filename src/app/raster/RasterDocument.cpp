/*
 * Keeps one view, font or cursor in a std::variant and turns every edit into a command on its
 * QUndoStack. EditCels and EditResource work out the state after a change on a copy, then push a
 * command whose redo, run by the push itself, calls RestoreCels or RestoreResource to install it
 * and emit contentsChanged. The constructor ties the stack's clean state and the base document's
 * modified flag together in both directions. Read and New make variants from blobs or types, and
 * Serialize writes whichever alternative is held.
 */
#include "app/raster/RasterDocument.h"

#include <span>

#include "app/raster/RasterCommands.h"
#include "core/raster/ViewFormat.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
// The resource type of each alternative of RasterVariant, in the variant's order.
constexpr wf::ResourceType kVariantTypes[] = {wf::ResourceType::View, wf::ResourceType::Font,
                                              wf::ResourceType::Cursor};

wf::ResourceType TypeOf(const RasterVariant& resource) {
    // The variant's index picks the type: 0 gives View, 1 Font and 2 Cursor, so the array must
    // keep the variant's order.
    return kVariantTypes[resource.index()];
}

// A resource read from a blob, with the blob's number and package.
template <typename R>
RasterVariant Placed(R resource, const wf::ResourceBlob& blob) {
    // Stamps the resource with where the blob came from, so it carries the blob's number and
    // package.
    resource.number = blob.number;
    resource.package = blob.package;
    return RasterVariant(std::move(resource));
}
}  // namespace

RasterDocument::RasterDocument(wf::ResourceMap& map, Prompter& prompter, RasterVariant resource,
                               std::uint32_t checksum, QObject* parent)
    : ResourceDocument(map, prompter, TypeOf(resource),
                       std::visit([](const auto& r) { return r.number; }, resource),
                       std::visit([](const auto& r) { return r.package; }, resource), checksum,
                       parent),
      resource_(std::move(resource)) {
    // Returning to the clean index clears the modified mark; any other step sets it.
    connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { SetModified(!clean); });
    connect(this, &ResourceDocument::modifiedChanged, this, [this](bool modified) {
        // When the document is marked unmodified, the current index becomes the clean one, so a
        // later undo marks it modified again.
        if (!modified) undo_.setClean();
    });
}

wf::RasterResource& RasterDocument::Raster() {
    // Each alternative converts to RasterResource, so the lambda yields the same object whichever
    // type is held.
    return std::visit([](auto& r) -> wf::RasterResource& { return r; }, resource_);
}

const wf::RasterResource& RasterDocument::Raster() const {
    return std::visit([](const auto& r) -> const wf::RasterResource& { return r; }, resource_);
}

bool RasterDocument::EditCels(const QString& text,
                              const std::vector<std::pair<wf::CelIndex, wf::Cel>>& cels) {
    // Old cels are captured first; an index with no cel refuses the whole edit before anything is
    // copied.
    std::vector<std::pair<wf::CelIndex, wf::Cel>> before;
    for (const auto& [index, cel] : cels) {
        const wf::Cel* old = Raster().CelAt(index);
        if (!old) return false;
        before.emplace_back(index, *old);
    }
    // Try the change first, so that a refused cel leaves nothing half done.
    RasterVariant trial = resource_;
    wf::RasterResource& raster =
        std::visit([](auto& r) -> wf::RasterResource& { return r; }, trial);
    for (const auto& [index, cel] : cels)
        if (!raster.RestoreCel(index, cel)) return false;
    std::vector<std::pair<wf::CelIndex, wf::Cel>> after;
    // After is read back from the trial, so it records the cels as the resource stored them.
    for (const auto& [index, cel] : cels) after.emplace_back(index, *raster.CelAt(index));
    // An edit that leaves every cel as it was pushes no command, yet still reports success.
    if (after == before) return true;
    // Pushing runs the command's redo, which is what actually writes the new cels into resource_.
    undo_.push(new CelsCommand(*this, text, std::move(before), std::move(after)));
    return true;
}

wf::Result RasterDocument::EditResource(const QString& text,
                                        const std::function<wf::Result(RasterVariant&)>& change) {
    RasterVariant after = resource_;
    // A failing change has only touched the copy, so resource_ stays as it was.
    if (wf::Result r = change(after); !r) return r;
    // The current resource is copied in as the before state; unlike EditCels, an unchanged result
    // is still recorded.
    undo_.push(new ResourceCommand(*this, text, resource_, std::move(after)));
    return {};
}

void RasterDocument::RestoreCels(const std::vector<std::pair<wf::CelIndex, wf::Cel>>& cels) {
    // The result of RestoreCel is dropped, since EditCels checked every index when the command was
    // made.
    for (const auto& [index, cel] : cels) (void)Raster().RestoreCel(index, cel);
    emit contentsChanged();
}

void RasterDocument::RestoreResource(const RasterVariant& resource) {
    resource_ = resource;
    // A recorded snapshot carries the number and package it had when recorded; this puts the
    // document's present ones back over them.
    OnPlaced(Number(), Package());
    emit contentsChanged();
}

wf::Valued<RasterVariant> RasterDocument::Read(const wf::ResourceBlob& blob) {
    // The readers' reasons are given without the resource's name: the window names it.
    switch (blob.type) {
        case wf::ResourceType::View: {
            wf::ViewResource view;
            // A reader's failing Result is returned as it is.
            if (wf::Result r = wf::LoadView(std::span(blob.data), view); !r) return r;
            return Placed(std::move(view), blob);
        }
        case wf::ResourceType::Font: {
            wf::FontResource font;
            if (wf::Result r = wf::LoadFont(std::span(blob.data), font); !r) return r;
            return Placed(std::move(font), blob);
        }
        case wf::ResourceType::Cursor: {
            wf::CursorResource cursor;
            if (wf::Result r = wf::LoadCursor(std::span(blob.data), cursor); !r) return r;
            return Placed(std::move(cursor), blob);
        }
        default:
            // Any type other than the three fails with kInvalidArg.
            return wf::Result::Fail(wf::kInvalidArg, "It is not a view, font or cursor.");
    }
}

std::optional<RasterVariant> RasterDocument::New(wf::ResourceType type) {
    switch (type) {
        case wf::ResourceType::View:
            return RasterVariant(wf::ViewResource::New());
        case wf::ResourceType::Font:
            return RasterVariant(wf::FontResource::New());
        case wf::ResourceType::Cursor:
            return RasterVariant(wf::CursorResource::New());
        default:
            return std::nullopt;
    }
}

wf::Valued<std::vector<std::uint8_t>> RasterDocument::Serialize() const {
    wf::ByteStream stream;
    wf::Result result = std::visit([&stream](const auto& r) { return r.Write(stream); }, resource_);
    if (!result) {
        // A failed write that gave no reason gets a generic message.
        if (result.message.empty()) result.message = "The resource could not be stored.";
        return result;
    }
    return stream.Take();
}

void RasterDocument::OnPlaced(int number, int package) {
    std::visit(
        [&](auto& r) {
            // Writes the new place into whichever alternative is held.
            r.number = number;
            r.package = package;
        },
        resource_);
}

}  // namespace wf::app
