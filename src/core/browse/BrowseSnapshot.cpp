/*
 * Answers the class browser's queries over a snapshot that never changes, and builds that snapshot
 * from parsed scripts and headers. BrowseSnapshotBuilder::Make copies the builder's lists into a
 * new snapshot and merges the header defines. It then walks each script's classes, creating a
 * ClassNode per class and instance, linking each to its superclass node and filling the number,
 * path and procedure indexes. The queries only read those indexes. Every upward walk is capped at
 * kMaxChainSteps and the downward walk remembers visited nodes, so a malformed tree cannot loop.
 * MemberChain feeds MethodsOf and PropertiesOf.
 */
#include "core/browse/BrowseSnapshot.h"

#include <set>

#include "core/base/CaseFold.h"

namespace wf {
namespace {

// A superclass chain longer than this is a cycle or nonsense; walks stop there.
constexpr int kMaxChainSteps = 100;

}  // namespace

// Complete breaks out to the shared return, which also answers any value outside the four
// enumerators.
std::string BrowseStatusText(BrowseStatus status, int percent) {
    switch (status) {
        case BrowseStatus::InProgress:
            return "Browse info " + std::to_string(percent) + "% complete";
        case BrowseStatus::Errors:
            return "Double-click here to see errors";
        case BrowseStatus::Stopped:
            return "Browse info incomplete";
        case BrowseStatus::Complete:
            break;
    }
    return "Browse info complete";
}

BrowseSnapshot::BrowseSnapshot() = default;
BrowseSnapshot::~BrowseSnapshot() = default;

// rootNames_ holds names and the node is looked up in classes_, which has no instances, so an
// instance without a superclass comes back null here unless a class shares its name.
const ClassNode* BrowseSnapshot::Root(std::size_t index) const {
    if (index >= rootNames_.size()) return nullptr;
    return Class(rootNames_[index]);
}

const ClassNode* BrowseSnapshot::Class(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

// The walk starts at the class itself, so a known class counts as a subclass of its own name; an
// unknown className gives false. At most kMaxChainSteps + 1 nodes are compared.
bool BrowseSnapshot::IsSubclass(std::string_view className, std::string_view ancestor) const {
    const ClassNode* node = Class(className);
    for (int step = 0; node && step <= kMaxChainSteps; ++step, node = node->parent) {
        if (node->name == ancestor) return true;
    }
    return false;
}

// Children are pushed in reverse so they pop in attach order. With A over B and C, and B over D,
// the result is A, B, D, C; instance children and anything below them are never visited.
std::vector<std::string> BrowseSnapshot::ClassAndSubclasses(std::string_view className) const {
    std::vector<std::string> names;
    const ClassNode* node = Class(className);
    if (!node) return names;
    // The tree has no cycles (a class in a superclass cycle is attached to nothing), but a
    // visited set keeps the walk finite whatever the tree holds.
    std::set<const ClassNode*> seen;
    std::vector<const ClassNode*> stack{node};
    while (!stack.empty()) {
        const ClassNode* n = stack.back();
        stack.pop_back();
        if (!seen.insert(n).second) continue;
        names.push_back(n->name);
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) {
            if (!(*it)->IsInstance()) stack.push_back(*it);
        }
    }
    return names;
}

// Only direct children are listed, not instances of subclasses.
std::vector<const ClassNode*> BrowseSnapshot::InstancesOf(const ClassNode& node) const {
    std::vector<const ClassNode*> out;
    for (const ClassNode* child : node.children) {
        if (child->IsInstance()) out.push_back(child);
    }
    return out;
}

// The map keeps the first script met with each number, so a later script sharing that number is
// reachable only by path.
const Script* BrowseSnapshot::ScriptByNumber(int number) const {
    if (number == -1) return nullptr;
    auto it = scriptsByNumber_.find(number);
    return it == scriptsByNumber_.end() ? nullptr : it->second;
}

// The exact lookup on the normalized path comes first; the fallback scans every entry, and the
// first case-insensitive match in path order wins.
const Script* BrowseSnapshot::ScriptByPath(const std::filesystem::path& path) const {
    auto it = scriptsByPath_.find(path.lexically_normal());
    if (it != scriptsByPath_.end()) return it->second;
    const std::string wanted = path.lexically_normal().string();
    for (const auto& [p, script] : scriptsByPath_) {
        if (EqualsNoCase(p.string(), wanted)) return script;
    }
    return nullptr;
}

// Matching is by number, so every script carrying that number contributes its instances, including
// number -1 for unnumbered scripts.
std::vector<const ClassDefinition*> BrowseSnapshot::InstancesOfScript(int number) const {
    std::vector<const ClassDefinition*> out;
    for (const ClassNode* node : instanceNodes_) {
        if (node->script && node->script->number == number) out.push_back(node->definition);
    }
    return out;
}

std::vector<const Script*> BrowseSnapshot::Headers() const {
    std::vector<const Script*> out;
    for (const auto& [path, header] : headers_) out.push_back(header.get());
    return out;
}

// "scriptNumber" is special only when a script is given; a script numbered -1 then yields nothing
// rather than 65535, and the lookup does not go on to the defines.
std::optional<std::uint16_t> BrowseSnapshot::DefineValue(const Script* script,
                                                         std::string_view name) const {
    if (script && name == "scriptNumber") {
        const int number = script->number;
        if (number == -1) return std::nullopt;
        return static_cast<std::uint16_t>(number);
    }
    if (script) {
        // A script's own define shadows a header define of the same label; the first matching one
        // in the script wins.
        for (const auto& define : script->defines) {
            if (define->label == name) return define->value;
        }
    }
    auto it = defines_.find(name);
    if (it == defines_.end()) return std::nullopt;
    return it->second;
}

// When two headers define the same label, the one later in path order is kept, as in Make.
const Define* BrowseSnapshot::HeaderDefine(std::string_view name) const {
    auto it = headerDefines_.find(name);
    return it == headerDefines_.end() ? nullptr : it->second;
}

// The first property of the name in the nearest class decides. A Number is returned, and a Token
// is resolved with the defines of the script that holds that class. Any other kind ends the search
// with nothing rather than looking further up. A superclass with no definition (a placeholder)
// also ends it.
std::optional<std::uint16_t> BrowseSnapshot::PropertyNumber(
    std::string_view property, const ClassDefinition& definition) const {
    const ClassDefinition* current = &definition;
    for (int step = 0; current && step <= kMaxChainSteps; ++step) {
        for (const auto& p : current->properties) {
            if (p->name != property) continue;
            if (p->value.kind == ValueKind::Number) return p->value.number;
            if (p->value.kind == ValueKind::Token)
                return DefineValue(current->script, p->value.text);
            return std::nullopt;
        }
        const ClassNode* super = Class(current->superclass);
        current = super ? super->definition : nullptr;
    }
    return std::nullopt;
}

namespace {

// The nodes to take members from for an object: an instance of `script` first, then the class
// chain of its superclass (or of the name itself), nearest first, each node once.
std::vector<const ClassDefinition*> MemberChain(const BrowseSnapshot& browser,
                                                std::string_view objectName, const Script* script) {
    // The first instance of that name in the script starts the chain and the walk goes on from its
    // superclass; with no such instance, objectName is taken as a class name. Placeholder nodes
    // add nothing to the chain.
    std::vector<const ClassDefinition*> chain;
    std::string className(objectName);
    if (script) {
        for (const auto& c : script->classes) {
            if (c->isInstance && c->name == objectName) {
                chain.push_back(c.get());
                className = c->superclass;
                break;
            }
        }
    }
    std::set<const ClassNode*> seen;
    const ClassNode* node = browser.Class(className);
    for (int step = 0; node && step <= kMaxChainSteps; ++step, node = node->parent) {
        if (!seen.insert(node).second) break;
        if (node->definition) chain.push_back(node->definition);
    }
    return chain;
}

}  // namespace

// names holds views of the definitions' own strings, so the nearest definition of each name wins:
// an instance's doit hides every doit of its class chain.
std::vector<const MethodDefinition*> BrowseSnapshot::MethodsOf(std::string_view objectName,
                                                               const Script* script) const {
    std::vector<const MethodDefinition*> out;
    std::set<std::string_view> names;
    for (const ClassDefinition* c : MemberChain(*this, objectName, script)) {
        for (const auto& m : c->methods) {
            if (names.insert(m->name).second) out.push_back(m.get());
        }
    }
    return out;
}

std::vector<const ClassProperty*> BrowseSnapshot::PropertiesOf(std::string_view objectName,
                                                               const Script* script) const {
    std::vector<const ClassProperty*> out;
    std::set<std::string_view> names;
    for (const ClassDefinition* c : MemberChain(*this, objectName, script)) {
        for (const auto& p : c->properties) {
            if (names.insert(p->name).second) out.push_back(p.get());
        }
    }
    return out;
}

// Script 0 is the first script met with that number.
const std::vector<std::unique_ptr<ScriptVariable>>* BrowseSnapshot::GlobalVariables() const {
    const Script* main = ScriptByNumber(0);
    return main ? &main->variables : nullptr;
}

// ---- building ----

int ResolveScriptNumber(const Script& script,
                        const std::map<std::string, std::uint16_t, std::less<>>& defines) {
    // A define's value goes through int16, so 0xFFFF becomes -1, which means no number, and values
    // above 32767 turn negative.
    if (script.number != -1) return script.number;
    if (script.numberDefine.empty()) return -1;
    for (const auto& define : script.defines) {
        if (define->label == script.numberDefine) return static_cast<std::int16_t>(define->value);
    }
    auto it = defines.find(script.numberDefine);
    return it == defines.end() ? -1 : static_cast<std::int16_t>(it->second);
}

std::shared_ptr<const BrowseSnapshot> BrowseSnapshotBuilder::Make(
    std::vector<std::string>* messages, const Script* onlyFor) const {
    auto snapshot = std::make_shared<BrowseSnapshot>();
    BrowseSnapshot& s = *snapshot;
    s.scripts_ = scripts;
    s.headers_ = headers;
    s.kernelNames_ = kernelNames;
    s.selectorNames_ = selectorNames;
    s.errors_ = errors;
    s.status_ = status;
    // A null messages drops every line; with onlyFor set, only lines raised while handling that
    // script get through.
    auto tell = [&](const Script& script, std::string line) {
        if (messages && (!onlyFor || onlyFor == &script)) messages->push_back(std::move(line));
    };

    // Headers are met in path order, so for a repeated label the later header overwrites both the
    // value and the Define pointer.
    for (const auto& [path, header] : headers) {
        for (const auto& define : header->defines) {
            s.defines_[define->label] = define->value;
            s.headerDefines_[define->label] = define.get();
        }
    }

    // nodes_ owns each node through unique_ptr, so the raw pointers handed out stay valid while
    // the vector grows.
    auto newNode = [&](std::string name) {
        s.nodes_.push_back(std::make_unique<ClassNode>());
        s.nodes_.back()->name = std::move(name);
        return s.nodes_.back().get();
    };
    // Nodes are created non-const by newNode, so writing through the cast pointer changes the node
    // that classes_ points at.
    auto mutableNode = [](const ClassNode* n) { return const_cast<ClassNode*>(n); };

    for (const auto& script : scripts) {
        const int number = script->number;
        if (number != -1 && !s.scriptsByNumber_.count(number)) {
            s.scriptsByNumber_[number] = script.get();
        }
        s.scriptsByPath_[std::filesystem::path(script->filePath).lexically_normal()] = script.get();
        for (const auto& p : script->procedures) {
            if (p->isPublic) s.publicProcedures_.push_back(p.get());
        }
        for (const auto& c : script->classes) {
            ClassNode* node = nullptr;
            // Each instance gets a fresh node outside classes_, so instances of one name never
            // collide and no class is attached under one. An unnumbered script is reported but its
            // instance is still added.
            if (c->isInstance) {
                if (number == -1) {
                    tell(*script,
                         "Class browser: Invalid script number in " + script->filePath + ".");
                }
                node = newNode(c->name);
                s.instanceNodes_.push_back(node);
            } else {
                // A new name gets a node; a name seen only as someone's superclass (a placeholder)
                // gets filled in and keeps the children already attached; a second definition is
                // reported and skipped, so the first in script order wins.
                auto it = s.classes_.find(c->name);
                if (it == s.classes_.end()) {
                    node = newNode(c->name);
                    s.classes_.emplace(c->name, node);
                } else if (!it->second->definition) {
                    node = mutableNode(it->second);
                } else {
                    tell(*script,
                         "Encountered second class named " + c->name + ".  Not adding to tree");
                    continue;
                }
                s.allClasses_.push_back(c.get());
            }
            node->definition = c.get();
            node->script = script.get();
            if (c->superclass.empty()) {
                s.rootNames_.push_back(c->name);
                continue;
            }
            // An unknown superclass becomes a placeholder in classes_ with no definition and no
            // parent, to be filled in if a later class defines it.
            auto it = s.classes_.find(c->superclass);
            ClassNode* parent = nullptr;
            if (it == s.classes_.end()) {
                parent = newNode(c->superclass);
                s.classes_.emplace(c->superclass, parent);
            } else {
                parent = mutableNode(it->second);
            }
            // A class that would become its own ancestor (A of A, or A of B with B of A) is
            // left unattached, so every walk of the tree ends.
            bool cycle = false;
            // If A of B came first, B is a placeholder above A. When B of A arrives, the walk from
            // A reaches B itself, so B is left with no parent and no root entry. A of A is caught
            // at the first step.
            const ClassNode* up = parent;
            for (int step = 0; up && step <= kMaxChainSteps; ++step, up = up->parent) {
                if (up == node) {
                    cycle = true;
                    break;
                }
            }
            if (cycle) {
                tell(*script, "Class browser: " + c->name +
                                  " is its own superclass; left out of "
                                  "the class tree.");
                continue;
            }
            // Attaching happens only after the check, so children keep their attach order.
            parent->children.push_back(node);
            node->parent = parent;
        }
    }
    return snapshot;
}

}  // namespace wf
