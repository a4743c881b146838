/*
 * Builds the read-only text views of a compiled script from core's reader, summary and
 * disassembler, and wraps them in a ScriptTextWindow. OpenScript prefers the script's source file
 * and falls back to the disassembly only after the user agrees.
 */
#include "app/script/ScriptViews.h"

#include <fstream>
#include <optional>

#include "app/base/Prompter.h"
#include "app/script/ScriptTextWindow.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/script/parse/ScriptSyntaxTree.h"
#include "core/script/read/CompiledScript.h"
#include "core/script/read/ObjectFileNames.h"
#include "core/script/read/ScriptDisassembly.h"
#include "core/script/read/ScriptSummary.h"
#include "core/script/read/TableScriptNames.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf::app {

QString ScriptPreview(const wf::ResourceBlob& blob) {
    wf::CompiledScript script;
    // The number comes from the blob; only its bytes are read.
    script.number = blob.number;
    if (!wf::ReadCompiledScript(blob.data, script)) return "Unable to load script.";
    // fromLatin1 maps each byte of the summary to one character, so non-ASCII bytes come through
    // unchanged.
    return QString::fromLatin1(wf::ScriptSummary(script));
}

wf::Valued<QString> ScriptDisassemblyText(wf::ResourceMap& map, int number) {
    wf::Valued<wf::CompiledScript> script = wf::LoadCompiledScript(map, number);
    // A failed script load or name table ends here, with its reason as the result.
    if (!script) return script.result;
    wf::Valued<wf::TableScriptNames> names = wf::LoadScriptNames(map);
    if (!names) return names.result;
    wf::ObjectFileNames programs(map.Game());
    // Without a readable vocabulary the said strings are listed without their words.
    wf::Valued<wf::ParserVocab> vocab = wf::LoadParserVocab(map);
    return QString::fromLatin1(
        wf::DisassembleScript(script.value, names.value, &programs, vocab ? &*vocab : nullptr));
}

QWidget* MakeScriptDisassemblyWindow(const EditorContext& context, int number) {
    const wf::Valued<QString> text = ScriptDisassemblyText(context.map, number);
    if (!text) {
        context.prompter.Warning(text.result.Text());
        return nullptr;
    }
    // The title carries the script number, e.g. "Script 5 disassembly".
    return new ScriptTextWindow(QString("Script %1 disassembly").arg(number), *text);
}

QWidget* MakeScriptResourceWindow(wf::ResourceMap& map, const wf::ResourceBlob& blob) {
    wf::CompiledScript script;
    script.number = blob.number;
    // This text stays as the window's text when the bytes cannot be read; the window is made
    // either way.
    QString text = "Unable to load script.";
    if (wf::ReadCompiledScript(blob.data, script)) {
        // Selectors by name where the game's table has them.
        wf::Valued<wf::TableScriptNames> names = wf::LoadScriptNames(map);
        text =
            QString::fromLatin1(wf::ScriptSummary(script, false, names ? &names.value : nullptr));
    }
    return new ScriptTextWindow(QString("Script %1 resource").arg(blob.number), text);
}

QWidget* OpenScript(const EditorContext& context, const wf::ResourceBlob& blob) {
    wf::GameFolder& game = context.map.Game();
    const std::filesystem::path source = game.ScriptSourcePath(game.ScriptName(blob.number));
    // The source opens in its script window, which is not a new window when it is open already.
    if (!source.empty() && std::ifstream(source).good() && context.openSource &&
        context.openSource(source))
        return nullptr;
    // The prompt names the source path when there is one, else the script's name.
    const std::string path = source.empty() ? game.ScriptName(blob.number) : source.string();
    // Reached when there is no source path, the file cannot be read, no openSource callback is
    // set, or the callback returns false.
    if (!context.prompter.AskYesNo(path + " could not be opened.\nWould you like to see the "
                                          "disassembly instead?"))
        return nullptr;
    return MakeScriptDisassemblyWindow(context, blob.number);
}

}  // namespace wf::app
