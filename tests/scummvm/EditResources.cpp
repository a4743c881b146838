// edit-resources: edits a game's resources the way the editors do and saves them into it, for
// the interpreter test that shows them in ScummVM. Every drawn pixel of view 0 becomes colour
// 5 (magenta), and text 0 holds TEXT as its string 0. Usage: edit-resources GAME TEXT
#include <iostream>

#include "core/base/ByteStream.h"
#include "core/raster/ViewResource.h"
#include "core/resources/ResourceMap.h"
#include "core/vocab/TextResource.h"
#include "core/vocab/VocabResourceIo.h"

namespace {

constexpr std::uint8_t kEdited = 5;

int Fail(const wf::Result& r) {
    std::cerr << "edit-resources: " << r.Text() << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: edit-resources GAME TEXT\n";
        return 2;
    }
    wf::ResourceMap map;
    if (wf::Result r = map.SetFolder(argv[1]); !r) return Fail(r);

    const wf::Valued<wf::ResourceBlob> viewBlob = map.Load(wf::ResourceType::View, 0);
    if (!viewBlob) return Fail(viewBlob.result);
    wf::ViewResource view;
    if (wf::Result r = view.Load(*viewBlob); !r) return Fail(r);
    for (int loop = 0; loop < view.LoopCount(); ++loop) {
        if (view.loops[static_cast<std::size_t>(loop)].IsMirror()) continue;
        for (int cel = 0; cel < view.CelCount(loop); ++cel) {
            wf::Cel edited = *view.CelAt({loop, cel});
            // A cel whose transparent colour is the edited one would vanish.
            if (edited.transparent == kEdited) {
                return Fail(wf::Result::Fail(wf::kInvalidArg, "view 0 is transparent in colour 5"));
            }
            for (std::uint8_t& p : edited.pixels) {
                if (p != edited.transparent) p = kEdited;
            }
            if (wf::Result r = view.SetPixels({loop, cel}, edited.pixels); !r) return Fail(r);
        }
        view.SyncMirrors(loop);
    }
    wf::ByteStream bytes;
    if (wf::Result r = view.Write(bytes); !r) return Fail(r);
    if (wf::Result r = map.Save(wf::ResourceBlob::FromBytes(wf::ResourceType::View, 0, bytes.Take(),
                                                            viewBlob->package));
        !r) {
        return Fail(r);
    }

    wf::TextResource text;
    if (const wf::Valued<wf::ResourceBlob> textBlob = map.Load(wf::ResourceType::Text, 0)) {
        if (wf::Result r = text.Load(*textBlob); !r) return Fail(r);
    }
    text.number = 0;
    if (text.strings.empty()) text.strings.emplace_back();
    if (wf::Result r = text.SetString(0, argv[2]); !r) return Fail(r);
    if (wf::Result r = wf::SaveTextResource(map, text); !r) return Fail(r);
    return 0;
}
