#pragma once
// BrowseSnapshot: the class browser's model of a game at one moment: the parsed scripts and
// headers, the class tree built from them (every class and instance with its superclass), the
// defines of the headers and the number of every script, with the queries the editor services,
// the class hierarchy dialog and the command line ask.
//
// A snapshot never changes once made. The class browser makes a new one after every build and
// every saved script and hands out shared pointers to the current one, so a reader keeps the
// trees it looks at alive for as long as it holds the pointer, on any thread, without a lock.
// The class tree is derived from the whole set of scripts each time a snapshot is made, so a
// re-parsed script never leaves stale roots, orphaned subclasses or stale caches behind.
// Every walk up or down the tree is bounded: a superclass cycle (`A of B`, `B of A`, or
// `A of A`) ends the walk instead of looping.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/script/compile/CompileResult.h"
#include "core/script/parse/ScriptSyntaxTree.h"

namespace wf {

/// One class or instance of the tree.
struct ClassNode {
    /// The definition; null in a placeholder (a superclass name that no script defines).
    const ClassDefinition* definition = nullptr;
    std::string name;
    /// The script that defines it; null in a placeholder.
    const Script* script = nullptr;
    /// The superclass's node; null for a root (or for a class whose superclass is unknown).
    const ClassNode* parent = nullptr;
    /// Subclasses and instances, in the order they were attached.
    std::vector<const ClassNode*> children;

    bool IsInstance() const { return definition && definition->isInstance; }
};

/// Where the build stands, as the status pane shows it.
enum class BrowseStatus {
    Complete = 0,    ///< "Browse info complete"
    Errors = 1,      ///< some scripts did not parse: "Double-click here to see errors"
    InProgress = 2,  ///< with a percent done
    Stopped = 3,     ///< the build was stopped or could not run; the model is not complete
};

/// The status pane's text for a status ("Browse info 40% complete" for InProgress 40).
std::string BrowseStatusText(BrowseStatus status, int percent = 0);

/// The class browser's model at one moment; immutable, shared by pointer.
class BrowseSnapshot {
  public:
    BrowseSnapshot();
    ~BrowseSnapshot();
    BrowseSnapshot(const BrowseSnapshot&) = delete;
    BrowseSnapshot& operator=(const BrowseSnapshot&) = delete;

    /// True when nothing has been built (browse info off, no game, or before the first build).
    bool Empty() const { return scripts_.empty() && headers_.empty(); }

    // ---- the tree ----
    /// The names of the classes and instances without a superclass, in the order met.
    const std::vector<std::string>& RootNames() const { return rootNames_; }
    std::size_t RootCount() const { return rootNames_.size(); }
    /// The node of the index-th root; null out of range.
    const ClassNode* Root(std::size_t index) const;
    /// The class node of a name (classes and placeholders; instances are not in this map).
    const ClassNode* Class(std::string_view name) const;
    /// True when the class or one of its ancestors has exactly the ancestor's name.
    bool IsSubclass(std::string_view className, std::string_view ancestor) const;
    /// The class's name, then depth first its subclasses (instances left out); empty when
    /// the name is unknown.
    std::vector<std::string> ClassAndSubclasses(std::string_view className) const;
    /// The instance nodes whose superclass is `node` (for the hierarchy dialog).
    std::vector<const ClassNode*> InstancesOf(const ClassNode& node) const;

    // ---- scripts ----
    /// The parsed scripts, in the order of the game's script list.
    const std::vector<std::shared_ptr<const Script>>& Scripts() const { return scripts_; }
    /// The script with this number; null for -1 or an unknown number.
    const Script* ScriptByNumber(int number) const;
    /// The script parsed from this file (paths compared as given, then without regard to case).
    const Script* ScriptByPath(const std::filesystem::path& path) const;
    /// The instances a script defines (by script number).
    std::vector<const ClassDefinition*> InstancesOfScript(int number) const;

    // ---- headers and defines ----
    /// The parsed headers, in the order of their paths.
    std::vector<const Script*> Headers() const;
    /// A define's value: "scriptNumber" gives the script's number, then the script's own
    /// defines, then the headers' defines.
    std::optional<std::uint16_t> DefineValue(const Script* script, std::string_view name) const;
    /// The union of the defines of all headers (a later header's define wins).
    const std::map<std::string, std::uint16_t, std::less<>>& Defines() const { return defines_; }
    /// The Define node of a header define (for Go to definition); null when unknown.
    const Define* HeaderDefine(std::string_view name) const;

    // ---- members ----
    /// A property's number for a class chain: the own value (a number or a defined name),
    /// else the superclass's; nothing when no class in the chain has it.
    std::optional<std::uint16_t> PropertyNumber(std::string_view property,
                                                const ClassDefinition& definition) const;
    /// The methods of an object: an instance of `script` first (its own methods), then its
    /// class chain, nearest first; a name already listed is skipped.
    std::vector<const MethodDefinition*> MethodsOf(std::string_view objectName,
                                                   const Script* script = nullptr) const;
    /// The properties of an object, built the same way.
    std::vector<const ClassProperty*> PropertiesOf(std::string_view objectName,
                                                   const Script* script = nullptr) const;

    // ---- game-wide lists ----
    /// The public procedures of all scripts, in script order.
    const std::vector<const ProcedureDefinition*>& AllPublicProcedures() const {
        return publicProcedures_;
    }
    /// The class definitions (not instances) of all scripts, in script order.
    const std::vector<const ClassDefinition*>& AllClasses() const { return allClasses_; }
    /// The script variables of script 0 (the game's globals); null when there is no script 0.
    const std::vector<std::unique_ptr<ScriptVariable>>* GlobalVariables() const;

    /// The game's kernel function names and selector names, as loaded for the build.
    const std::vector<std::string>& KernelNames() const { return kernelNames_; }
    const std::vector<std::string>& SelectorNames() const { return selectorNames_; }

    // ---- build outcome ----
    /// The parse errors of the scripts and headers that were left out.
    const std::vector<CompileResult>& Errors() const { return errors_; }
    /// Complete, Errors, or Stopped (a build that was stopped or failed).
    BrowseStatus Status() const { return status_; }

  private:
    friend class BrowseSnapshotBuilder;

    std::vector<std::shared_ptr<const Script>> scripts_;
    std::map<std::filesystem::path, std::shared_ptr<const Script>> headers_;
    std::vector<std::unique_ptr<ClassNode>> nodes_;  // owns every node
    std::map<std::string, const ClassNode*, std::less<>> classes_;
    std::vector<const ClassNode*> instanceNodes_;
    std::vector<std::string> rootNames_;
    std::map<int, const Script*> scriptsByNumber_;
    std::map<std::filesystem::path, const Script*> scriptsByPath_;
    std::map<std::string, std::uint16_t, std::less<>> defines_;
    std::map<std::string, const Define*, std::less<>> headerDefines_;
    std::vector<const ProcedureDefinition*> publicProcedures_;
    std::vector<const ClassDefinition*> allClasses_;
    std::vector<std::string> kernelNames_;
    std::vector<std::string> selectorNames_;
    std::vector<CompileResult> errors_;
    BrowseStatus status_ = BrowseStatus::Complete;
};

/// Makes snapshots: takes parsed scripts and headers and derives the tree and the indexes.
class BrowseSnapshotBuilder {
  public:
    /// The parsed scripts in list order (numbers already worked out).
    std::vector<std::shared_ptr<const Script>> scripts;
    /// The parsed headers by path.
    std::map<std::filesystem::path, std::shared_ptr<const Script>> headers;
    std::vector<std::string> kernelNames;
    std::vector<std::string> selectorNames;
    std::vector<CompileResult> errors;
    BrowseStatus status = BrowseStatus::Complete;

    /// Builds the snapshot. `messages` receives the output-pane lines of the tree (a second
    /// class of a name, an instance in a script without a number); when `onlyFor` is given,
    /// only the lines about that script.
    std::shared_ptr<const BrowseSnapshot> Make(std::vector<std::string>* messages = nullptr,
                                               const Script* onlyFor = nullptr) const;
};

/// The script number of a parsed script: its own number, or the value of the define that
/// names it (its own defines, then `defines`); -1 when neither gives one.
int ResolveScriptNumber(const Script& script,
                        const std::map<std::string, std::uint16_t, std::less<>>& defines);

}  // namespace wf
