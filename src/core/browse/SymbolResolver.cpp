/*
 * Answers hover and go-to-definition queries. ResolveSymbolAt takes the word ending at a column,
 * parses the text up to that point with ParseToStop, and passes the captured state and the
 * matching script to Resolve. Resolve tries each kind of name in a fixed order and returns at the
 * first hit, filling the tip text and, where a defining node exists, the file, title and line to
 * jump to. FunctionSignature and ClassDescription build the tip texts for functions and classes.
 */
#include "core/browse/SymbolResolver.h"

#include <chrono>
#include <cstdio>
#include <set>

#include "core/base/Log.h"
#include "core/browse/KernelSignatures.h"
#include "core/browse/ParseStop.h"

namespace wf {
namespace {

// A superclass chain longer than this is a cycle; walks stop there.
constexpr int kMaxChainSteps = 100;

// Four lowercase hex digits, zero padded; for example, 10 gives 000a.
std::string Hex4(std::uint16_t value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04x", value);
    return buffer;
}

int LineOfNode(const SyntaxNode& node) {
    return static_cast<int>(PositionLine(node.start));
}

// When script is null, the file and title stay empty, but the name and line are still set.
void SetDefinition(SymbolInfo& info, std::string name, const Script* script,
                   const SyntaxNode& node) {
    info.definitionName = std::move(name);
    if (script) {
        info.definitionFile = script->filePath;
        info.definitionTitle = script->fileTitle;
    }
    info.definitionLine = LineOfNode(node);
}

// The definition (instance of `script` or class of the chain) that defines method `name`.
const MethodDefinition* FindMethod(const BrowseSnapshot& browser, std::string_view objectName,
                                   const Script* script, std::string_view name,
                                   const ClassDefinition** owner) {
    // When objectName is an instance of the script, that instance's methods are searched first,
    // and the class walk then starts from its superclass. Otherwise objectName itself is the class
    // name.
    std::string className(objectName);
    if (script) {
        for (const auto& c : script->classes) {
            if (!c->isInstance || c->name != objectName) continue;
            for (const auto& m : c->methods) {
                if (m->name == name) {
                    *owner = c.get();
                    return m.get();
                }
            }
            className = c->superclass;
            break;
        }
    }
    // Follows parent links from the browser's class node. It stops at a null node, a node already
    // seen, a node without a definition, or after kMaxChainSteps + 1 nodes. owner is set only on a
    // hit.
    std::set<const ClassNode*> seen;
    const ClassNode* node = browser.Class(className);
    for (int step = 0; node && step <= kMaxChainSteps; ++step, node = node->parent) {
        if (!seen.insert(node).second || !node->definition) break;
        for (const auto& m : node->definition->methods) {
            if (m->name == name) {
                *owner = node->definition;
                return m.get();
            }
        }
    }
    return nullptr;
}

// A linear search by exact label; when labels repeat, the first one wins. FindProcedure and
// FindVariable below work the same way.
const Define* FindDefine(const Script& script, std::string_view name) {
    for (const auto& d : script.defines) {
        if (d->label == name) return d.get();
    }
    return nullptr;
}

const ProcedureDefinition* FindProcedure(const Script& script, std::string_view name) {
    for (const auto& p : script.procedures) {
        if (p->name == name) return p.get();
    }
    return nullptr;
}

const ScriptVariable* FindVariable(const std::vector<std::unique_ptr<ScriptVariable>>& list,
                                   std::string_view name) {
    for (const auto& v : list) {
        if (v->declaration.name == name) return v.get();
    }
    return nullptr;
}

// The order decides ties: a word that is both a define and a procedure resolves as the define, and
// a send's selector is tried before any other reading of the word.
SymbolInfo Resolve(const BrowseSnapshot& browser, const StopState& at, const Script* script,
                   const std::string& word) {
    SymbolInfo info;

    // 1. The superclass of a class or instance header.
    if (at.inClass && !at.className.empty() && at.superclass.empty()) {
        // A class being built with a name but no superclass yet means the word is being read as
        // the superclass. Only a class name is looked for, and a miss returns an empty result
        // without trying the later steps.
        for (const ClassDefinition* c : browser.AllClasses()) {
            if (c->name != word) continue;
            info.tipText = ClassDescription(*c);
            SetDefinition(info, c->name, c->script, *c);
            return info;
        }
        return info;
    }

    // 2. A selector of a send.
    if (at.inSend) {
        // An empty receiver class, or a word found neither as a method nor as a property, falls
        // through to the steps below.
        const std::string className = ReceiverClass(at, script);
        if (!className.empty()) {
            const ClassDefinition* owner = nullptr;
            if (const MethodDefinition* m = FindMethod(browser, className, script, word, &owner)) {
                info.tipText = owner->name + "::" + FunctionSignature(*m);
                SetDefinition(info, owner->name + "::" + m->name, m->script, *m);
                return info;
            }
            // Properties give a tip but no place to go to.
            for (const ClassProperty* p : browser.PropertiesOf(className, script)) {
                if (p->name == word) {
                    info.tipText = className + "::" + word;
                    return info;
                }
            }
        }
    }

    // 3. A define of the script or of a header.
    const Define* define = script ? FindDefine(*script, word) : nullptr;
    // Headers are searched, in the browser's order, only when the script has no define of that
    // name; the first header defining it wins.
    for (const Script* header : browser.Headers()) {
        if (define) break;
        define = FindDefine(*header, word);
    }
    if (define) {
        // For example, a define whose value is 255 shows as "(define LABEL 00ff)".
        info.tipText = "(define " + define->label + " " + Hex4(define->value) + ")";
        SetDefinition(info, define->label, define->script, *define);
        return info;
    }

    // 4. A procedure: the game's public ones, then the script's own.
    const ProcedureDefinition* procedure = nullptr;
    // A public procedure of the game wins over the script's own procedure of the same name.
    for (const ProcedureDefinition* p : browser.AllPublicProcedures()) {
        if (p->name == word) {
            procedure = p;
            break;
        }
    }
    if (!procedure && script) procedure = FindProcedure(*script, word);
    if (procedure) {
        info.tipText = FunctionSignature(*procedure);
        SetDefinition(info, procedure->name, procedure->script, *procedure);
        return info;
    }

    // 5. A kernel function.
    if (const KernelSignature* kernel = FindKernelSignature(word)) {
        // Kernel functions give a tip but no definition to go to.
        info.tipText = KernelTip(*kernel);
        return info;
    }

    // 6. Variables.
    if (at.inFunction) {
        // Temporaries and parameters come from the captured function, so they match only inside
        // the function being parsed; a temporary shadows a parameter of the same name.
        for (const std::string& t : at.temporaries) {
            if (t == word) {
                info.tipText = "Temporary variable: " + word;
                return info;
            }
        }
        for (const std::string& p : at.parameters) {
            if (p == word) {
                info.tipText = "Parameter: " + word;
                return info;
            }
        }
    }
    if (script) {
        if (const ScriptVariable* v = FindVariable(script->variables, word)) {
            info.tipText = "Script variable: " + word;
            // A variable without its own script is placed in the resolved script.
            SetDefinition(info, word, v->script ? v->script : script, *v);
            return info;
        }
    }
    if (const auto* globals = browser.GlobalVariables()) {
        if (const ScriptVariable* v = FindVariable(*globals, word)) {
            info.tipText = "Global variable: " + word;
            SetDefinition(info, word, v->script, *v);
            return info;
        }
    }

    // 7. A property of the class being built.
    if (at.inClass && !at.superclass.empty()) {
        // Only the class being built, once its superclass is known, is searched; the tip names the
        // superclass, not the class.
        for (const ClassProperty* p : browser.PropertiesOf(at.className)) {
            if (p->name == word) {
                info.tipText = at.superclass + "::" + word;
                return info;
            }
        }
    }

    // 8. An instance of this script.
    if (script) {
        for (const auto& c : script->classes) {
            // An instance X whose superclass is Y gives the tip "X of Y".
            if (c->isInstance && c->name == word) {
                info.tipText = word + " of " + c->superclass;
                SetDefinition(info, word, c->script ? c->script : script, *c);
                return info;
            }
        }
    }
    return info;
}

}  // namespace

// Parameters are separated by single spaces; for example, init with parameters a and b gives
// "init(a b)".
std::string FunctionSignature(const FunctionDefinition& function) {
    std::string out = function.name + "(";
    for (std::size_t i = 0; i < function.parameters.size(); ++i) {
        if (i) out += ' ';
        out += function.parameters[i];
    }
    out += ')';
    return out;
}

// Lists only the class's own properties and methods, in definition order, not inherited ones.
std::string ClassDescription(const ClassDefinition& definition) {
    std::string out = "(class " + definition.name;
    if (!definition.superclass.empty()) out += " of " + definition.superclass;
    out += "\n    (properties\n";
    for (const auto& p : definition.properties) {
        out += "        " + p->name + " = " + DescribeValue(p->value) + "\n";
    }
    out += "    )\nMethods:\n";
    for (const auto& m : definition.methods) out += "    " + FunctionSignature(*m) + "\n";
    out += ")";
    return out;
}

SymbolInfo ResolveSymbolAt(const BrowseSnapshot& browser, const SourceText& source, int line,
                           int column) {
    // An empty snapshot returns before any parsing.
    if (browser.Empty()) return {};
    const std::string_view lineText = LineOf(source.text, line);
    // The column is clamped to the line's length, and the word is what lies between WordStart and
    // that column. In "foo bar" with column 7, start is 4 and the word is bar. When no word
    // character ends at the column, the result is empty.
    const int end =
        column > static_cast<int>(lineText.size()) ? static_cast<int>(lineText.size()) : column;
    const int start = WordStart(lineText, end);
    if (start >= end) return {};
    const std::string word(
        lineText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    const auto began = std::chrono::steady_clock::now();
    // The parse stops at the word's end and prefers the moment its token was this word.
    const StopState at = ParseToStop(source, line, end, word);
    LogMessage("Time was %lld",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - began)
                                          .count()));
    // A parse that never reached the position, or reached it with another token, gives no result.
    if (!at.reached || at.token != word) return {};

    const Script* script = ScriptOfStop(browser, at, source);
    return Resolve(browser, at, script, word);
}

}  // namespace wf
