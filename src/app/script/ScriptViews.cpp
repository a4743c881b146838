#include "app/script/ScriptViews.h"

#include <QFile>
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
    script.number = blob.number;
    if (!wf::ReadCompiledScript(blob.data, script)) return "Unable to load script.";
    return QString::fromLatin1(wf::ScriptSummary(script));
}

wf::Valued<QString> ScriptDisassemblyText(wf::ResourceMap& map, int number) {
    wf::Valued<wf::CompiledScript> script = wf::LoadCompiledScript(map, number);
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
    return new ScriptTextWindow(QString("Script %1 disassembly").arg(number), *text);
}

QWidget* MakeScriptResourceWindow(const wf::ResourceBlob& blob) {
    return new ScriptTextWindow(QString("Script %1 resource").arg(blob.number),
                                ScriptPreview(blob));
}

ScriptTextWindow* MakeScriptSourceWindow(const std::filesystem::path& source) {
    QFile file(QString::fromStdString(source.string()));
    if (source.empty() || !file.open(QIODevice::ReadOnly)) return nullptr;
    const bool cpp = wf::LanguageOfFile(source.filename().string()) == wf::ScriptLanguage::Cpp;
    auto* window = new ScriptTextWindow(QString::fromStdString(source.filename().string()),
                                        QString::fromLatin1(file.readAll()), nullptr, cpp);
    window->SetSourcePath(QString::fromStdString(source.string()));
    return window;
}

QWidget* OpenScript(const EditorContext& context, const wf::ResourceBlob& blob) {
    wf::GameFolder& game = context.map.Game();
    const std::filesystem::path source = game.ScriptSourcePath(game.ScriptName(blob.number));
    // Until there is a script editor, the source is shown read-only.
    if (!source.empty() && std::ifstream(source).good()) return MakeScriptSourceWindow(source);
    const std::string path = source.empty() ? game.ScriptName(blob.number) : source.string();
    if (!context.prompter.AskYesNo(path + " could not be opened.\nWould you like to see the "
                                          "disassembly instead?"))
        return nullptr;
    return MakeScriptDisassemblyWindow(context, blob.number);
}

}  // namespace wf::app
