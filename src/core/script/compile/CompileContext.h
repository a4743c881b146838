#pragma once
// CompileContext: the state of one compilation and the services code generation uses (name
// lookups, emitting code, reporting problems). It is internal to the compiler: callers use
// CompileScript (ScriptCompiler.h). Its phases live in CompileContext.cpp, the code generation
// of every node kind in CodeGeneration.cpp.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/script/compile/CodeEmitter.h"
#include "core/script/compile/ScriptCompiler.h"
#include "core/script/compile/ScriptLayout.h"

namespace wf::compiler {

/// True for the code keywords, which cannot stand as values.
bool IsCodeKeyword(std::string_view word);
/// True for every reserved word: top-level and code keywords and the built-in names.
bool IsReserved(std::string_view word);

// What a generator is asked for: its value in the accumulator, on the stack, or
// not at all.
enum class Want { Acc, Stack, None };

// A name resolved as a value.
enum class NameKind { Variable, Property, Class, Instance, Self, BuiltIn, NotFound };
struct NameRef {
    NameKind kind = NameKind::NotFound;
    VariableClass varClass = VariableClass::Global;
    std::uint16_t index = 0;  ///< variable number, property offset, species or built-in value
};

// A class or instance with the property list its block gets.
struct ClassRecord {
    std::string name;
    bool isInstance = false;
    bool fromThisScript = false;
    std::uint16_t script = 0;
    std::uint16_t species = 0;
    std::uint16_t superSpecies = kNoSuperClass;
    std::vector<LayoutProperty> properties;  ///< after the four standard ones
    std::vector<std::uint16_t> methods;      ///< the selectors of its own methods
};

// A break target: the end of a loop, or of a switch whose value must be dropped
// first.
struct BreakScope {
    Label label;
    bool isSwitch = false;
};

/// One compilation: its inputs, names, state and output.
class CompileContext {
  public:
    CompileContext(const CompileInput& in, CompileLog& log)
        : in_(in), script_(*in.script), log_(log), emit_(code_) {}

    CompileOutput Run();

  private:
    // ---- diagnostics ----
    void Report(CompileResultKind kind, SourcePosition pos, std::string message) {
        if (kind == CompileResultKind::Error) failed_ = true;
        log_.Add({std::move(message), script_.filePath, static_cast<int>(PositionLine(pos)) + 1,
                  static_cast<int>(PositionColumn(pos)), kind});
    }
    void Error(SourcePosition pos, std::string message) {
        Report(CompileResultKind::Error, pos, std::move(message));
    }
    void Warning(SourcePosition pos, std::string message) {
        Report(CompileResultKind::Warning, pos, std::move(message));
    }
    std::string UnknownName(std::string_view what, const std::string& name) const;

    // ---- phases ----
    void ResolveScriptNumber();
    void LoadUses();
    void PreScan();
    /// Collects a string or said string and resolves a define used as a value: the value as
    /// the compiler reads it (a define's number in place of its name).
    ValueFields PreScanValue(const ValueFields& v, SourcePosition pos);
    /// A value of the tree as the compiler reads it: the tree is left as it was given, and a
    /// define used as a value is read as its number.
    const ValueFields& Resolved(const ValueFields& v) const {
        const auto it = resolved_.find(&v);
        return it == resolved_.end() ? v : it->second;
    }
    void BuildClasses();
    void BuildObjectFile();
    void GenerateFunctions();
    void GenerateFunction(const FunctionDefinition& f, SourcePosition pos, Label entry);
    CompileOutput Finish();

    // ---- lookups ----
    std::optional<std::uint16_t> Define(std::string_view name) const;
    NameRef LookUp(const std::string& name) const;
    std::optional<std::uint16_t> Selector(std::string_view name) const {
        return in_.selectors->Number(name);
    }
    const ClassRecord* ClassNamed(std::string_view name) const;
    /// True when `record` is the class named `ancestor` or below it.
    bool DescendsFrom(const ClassRecord* record, std::string_view ancestor) const;
    /// Warns of a room instance whose picture is not in the game.
    void CheckRoomPicture(const ClassDefinition& c);
    std::optional<std::uint16_t> PropertyOffset(std::string_view name) const;
    std::uint32_t Item(LayoutItem::Kind kind, const std::string& text);

    // ---- code generation ----
    void Gen(const SyntaxNode* node, Want want);
    void GenStatements(const StatementList& list, Want want = Want::None);
    void GenValue(const ValueFields& v, const Statement* index, SourcePosition pos, Want want);
    void GenName(const std::string& name, const Statement* index, SourcePosition pos, Want want);
    void GenAssignment(const AssignmentExpression& a, Want want);
    void GenUnary(const UnaryOperation& u, Want want);
    void GenIncrement(const UnaryOperation& u, bool increment, Want want);
    void GenBinary(const BinaryOperation& b, Want want);
    void GenCondition(const Condition& c, Label falseLabel, Want want);
    void GenCall(const ProcedureCall& c, Want want);
    void GenSend(const SendCall& s, Want want);
    void GenIf(const IfStatement& s, const ElseStatement* otherwise, Want want);
    void GenSwitch(const SwitchStatement& s, Want want);
    /// A while, do or for loop.
    void GenLoop(const SyntaxNode& loop, Want want);
    void GenBreak(SourcePosition pos);
    void GenReturn(const ReturnStatement& r);
    void GenAsm(const AsmBlock& a);
    std::uint16_t GenArguments(const StatementList& args);
    void Finish(Want want, SourcePosition pos) {
        if (want == Want::Stack) emit_.Emit(Op::Push, {}, pos);
    }

    const CompileInput& in_;
    const Script& script_;
    /// The tree's values that the pre-scan read differently (defines used as values).
    std::unordered_map<const ValueFields*, ValueFields> resolved_;
    CompileLog& log_;
    bool failed_ = false;
    std::uint16_t number_ = 0;
    bool numberKnown_ = true;

    // Names this script sees.
    std::map<std::string, std::uint16_t, std::less<>> defines_;
    std::map<std::string, std::uint16_t, std::less<>> locals_;
    std::map<std::string, std::uint16_t, std::less<>> globals_;
    std::map<std::string, ClassRecord, std::less<>> classes_;
    std::vector<std::string> thisScriptClasses_;  ///< classes and instances in source order
    std::map<std::string, const ProcedureDefinition*, std::less<>> procedures_;
    std::map<std::string, Label, std::less<>> procedureLabels_;
    std::map<std::string, std::uint16_t, std::less<>> scriptZeroExports_;
    struct External {
        std::uint16_t script;
        std::uint16_t exportNumber;
        std::string title;
    };
    std::map<std::string, External, std::less<>> externals_;
    std::vector<ObjectFile> used_;

    // The function being generated.
    std::map<std::string, std::uint16_t, std::less<>> params_;
    std::map<std::string, std::uint16_t, std::less<>> temps_;
    const ClassRecord* currentClass_ = nullptr;
    std::vector<BreakScope> breaks_;
    bool incrementMode_ = false;
    bool decrementMode_ = false;

    // Output being built.
    CodeList code_;
    CodeEmitter emit_;
    std::vector<LayoutItem> items_;
    std::map<std::pair<LayoutItem::Kind, std::string>, std::uint32_t> itemKeys_;
    std::map<std::string, std::vector<std::uint8_t>> saids_;
    std::vector<std::string> resourceStrings_;
    ScriptLayoutInput layout_;
    std::map<std::string, Label, std::less<>> methodLabels_;  ///< "Class::method"
    ObjectFile objectFile_;
};

}  // namespace wf::compiler
