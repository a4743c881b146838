// Room scripts as the room-objects dialog reads them: the input is parsed in the syntax its
// first byte chooses, its view objects are made against a small class library, given edits and
// written back into the text, and the input is also read as a typed property value; every
// outcome is a result, never a crash, a hang or a read outside the text.
#include <cstdint>
#include <fstream>
#include <string>

#include "core/browse/ClassBrowser.h"
#include "core/rooms/RoomObjects.h"
#include "core/script/parse/ScriptParser.h"
#include "fuzz/ScratchFolder.h"

namespace {

std::shared_ptr<const wf::BrowseSnapshot> Classes() {
    static const wf::fuzz::ScratchFolder folder("room-objects");
    const auto path = folder.Path() / "Classes.sc";
    std::ofstream(path, std::ios::binary)
        << "(script 5)\n(class Obj)\n(class Rm of Obj (properties picture 0))\n"
           "(class View of Obj (properties x 0 y 0 z 0 view 0 loop 0 cel 0))\n"
           "(class Prop of View (properties cycleSpeed 0))\n"
           "(class Act of Prop (properties xStep 3 yStep 2 moveSpeed 0))\n";
    wf::BrowseInputs inputs;
    inputs.sourceFolder = folder.Path();
    inputs.scripts.push_back(path);
    return wf::BuildSnapshot(inputs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto browse = Classes();
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const wf::ScriptLanguage syntax =
        data[0] & 1 ? wf::ScriptLanguage::Cpp : wf::ScriptLanguage::Lisp;
    (void)wf::ParseRoomValue(data[0] & 2 ? "Priority" : "x", text.substr(0, 16));

    wf::ParseOptions options;
    options.language = syntax;
    auto parsed = wf::ParseText(text, options);
    if (!parsed.result.ok()) return 0;
    auto objects = wf::MakeRoomObjects(*parsed.script, *browse);
    for (auto& object : objects) {
        wf::ReadValues(object, *browse, nullptr);
        (void)wf::RoomRowsFor(object, *browse);
        wf::SetRoomValue(object, "x", *wf::ParseRoomValue("x", "$00ff"));
        wf::SetRoomValue(object, "cel", *wf::ParseRoomValue("cel", "-2"));
        wf::SetRoomValue(object, "Priority", *wf::ParseRoomValue("Priority", "3"));
        wf::AnimateTick(object);
        wf::MoveTick(object);
    }
    (void)wf::RoomPictureNumber(*parsed.script, *browse);
    (void)wf::WriteBackRoomObjects(text, syntax, objects);
    return 0;
}
