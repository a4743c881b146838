#pragma once
// The state of one parse: the node stack the grammar actions build on, the token registers,
// the furthest error, and the items each grammar is building.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/script/parse/RuleMemo.h"
#include "core/script/parse/ScriptSyntaxTree.h"

namespace wf {

class ParseContext;
class SourceStream;
struct ParseRule;

/// The deepest rule nesting a parse allows before it stops with an error (keeps the stack of
/// a parse, and of every walk over the tree it builds, bounded).
inline constexpr int kMaxParseDepth = 2000;

/// The message of a parse stopped by the depth limit.
inline constexpr const char* kTooDeepMessage = "The script is nested too deeply.";

/// The message of an integer outside -32768..65535.
inline constexpr const char* kIntegerTooLargeMessage = "Integer value is too large.";

/// The message of a compound assignment to a property of anything but a named object.
inline constexpr const char* kCompoundPropertyMessage =
    "A compound assignment needs a property of a named object.";

/// The state of one parse, created fresh for every parse.
class ParseContext {
  public:
    explicit ParseContext(Script& script) : script(&script) {}

    // ---- node stack ----
    /// Pushes an empty slot.
    void PushSlot() { slots_.emplace_back(); }
    /// Pops the top slot, destroying any node still in it.
    void PopSlot() { slots_.pop_back(); }
    /// The node in the top slot (may be null).
    SyntaxNode* Top() const { return slots_.empty() ? nullptr : slots_.back().get(); }
    /// The node in the slot below the top (the parent being built; may be null).
    SyntaxNode* Parent() const {
        return slots_.size() < 2 ? nullptr : slots_[slots_.size() - 2].get();
    }
    /// Creates a node in the top slot (replacing any node there) at the stream's position.
    template <typename T>
    T* Create(SourcePosition at) {
        auto node = std::make_unique<T>();
        node->start = node->end = at;
        T* raw = node.get();
        if (slots_.empty()) PushSlot();
        slots_.back() = std::move(node);
        return raw;
    }
    /// Puts a node into the top slot (replacing any node there).
    void Put(NodePtr node) {
        if (slots_.empty()) PushSlot();
        slots_.back() = std::move(node);
    }
    /// Puts a node into the slot below the top (replacing any node there).
    void PutParent(NodePtr node) {
        if (slots_.size() >= 2) slots_[slots_.size() - 2] = std::move(node);
    }
    /// Takes the node out of the top slot; the slot stays, empty.
    NodePtr Take() { return slots_.empty() ? nullptr : std::move(slots_.back()); }
    /// The top node when it is of kind T, else null.
    template <typename T>
    T* TopAs() const {
        SyntaxNode* n = Top();
        return n && n->Kind() == T::kKind ? static_cast<T*>(n) : nullptr;
    }
    /// The parent node when it is of kind T, else null.
    template <typename T>
    T* ParentAs() const {
        SyntaxNode* n = Parent();
        return n && n->Kind() == T::kKind ? static_cast<T*>(n) : nullptr;
    }

    // ---- errors ----
    /// Keeps `message` at `position` when nothing is kept yet or the kept error is earlier.
    void RecordError(const std::string& message, SourcePosition position);
    /// Stops the parse: every further rule fails and `message` is the reported error.
    void Abort(const char* message, SourcePosition position);
    /// Records an error that fails the parse even when the text otherwise matches.
    void RecordStickyError(const char* message, SourcePosition position);

    bool HasError() const { return hasError_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    SourcePosition ErrorPosition() const { return errorPosition_; }
    bool Aborted() const { return aborted_; }
    bool HasStickyError() const { return !stickyMessage_.empty(); }
    const std::string& StickyMessage() const { return stickyMessage_; }
    SourcePosition StickyPosition() const { return stickyPosition_; }

    // ---- depth ----
    int depth = 0;
    /// The deepest rule nesting reached since it was last reset (for remembered matches).
    int peakDepth = 0;

    /// The rule matches remembered so far.
    RuleMemo memo;

    /// The stream position (SourceStream::Key) from which whitespace and comments were last
    /// skipped: skipping again there finds nothing, so it is not repeated.
    std::uint64_t skippedAt = ~std::uint64_t{0};

    // ---- token registers ----
    std::string token;  ///< the last identifier, string or operator text
    IntegerRegister integer;

    Script* script;

    // ---- grammar registers: the items being built ----
    PropertyValue value;
    VariableDeclaration variable;
    std::unique_ptr<Define> define;
    std::unique_ptr<ClassDefinition> classDef;
    NodePtr function;  ///< a MethodDefinition or ProcedureDefinition
    std::unique_ptr<ClassProperty> property;
    std::unique_ptr<ScriptVariable> scriptVariable;
    std::unique_ptr<Synonym> synonym;
    StatementPtr statement;  ///< the last completed statement
    std::string op;          ///< the operator of the item being built

    /// The function being built, as its common part (null when there is none).
    FunctionDefinition* Function() const;

  private:
    std::vector<NodePtr> slots_;
    std::string errorMessage_;
    SourcePosition errorPosition_ = 0;
    bool hasError_ = false;
    bool aborted_ = false;
    std::string stickyMessage_;
    SourcePosition stickyPosition_ = 0;
};

}  // namespace wf
