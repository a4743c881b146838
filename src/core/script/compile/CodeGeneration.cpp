/*
 * Turns the syntax tree into instructions through the emitter `emit_` and the label list `code_`.
 * `Gen` dispatches each node to a `Gen*` method. Each method gets a `Want` that says where the
 * result must end: nowhere, in the accumulator or on the stack. Values are mostly built in the
 * accumulator and then handed to `Finish` with that `Want`. The methods share state: `breaks_` is
 * a stack of loop and switch scopes that `GenBreak` reads, and the
 * `incrementMode_`/`decrementMode_` flags are set by `GenIncrement` and read by `GenName`. Errors
 * are reported and generation carries on, so one pass can report many problems.
 */
#include <algorithm>
#include <array>

#include "core/script/compile/CompileContext.h"

namespace wf::compiler {
namespace {

// Binary operators and their instructions.
struct BinaryOperator {
    std::string_view text;
    Op op;
};
// Lookup compares the whole text, so entry order does not matter; `<>` and `!=` both give Ne, and
// `>u` and `u>` both give Ugt.
constexpr std::array<BinaryOperator, 22> kBinaryOperators = {{
    {"==", Op::Eq},  {"<>", Op::Ne},  {"!=", Op::Ne}, {">=u", Op::Uge}, {">=", Op::Ge},
    {">u", Op::Ugt}, {">>", Op::Shr}, {">", Op::Gt},  {"<=u", Op::Ule}, {"<=", Op::Le},
    {"<u", Op::Ult}, {"<<", Op::Shl}, {"<", Op::Lt},  {"+", Op::Add},   {"-", Op::Sub},
    {"*", Op::Mul},  {"/", Op::Div},  {"%", Op::Mod}, {"&", Op::And},   {"|", Op::Or},
    {"^", Op::Xor},  {"u>", Op::Ugt},
}};
// Returns nullopt for text not in the table, such as `and`, which `GenBinary` handles before
// calling this. `GenAssignment` passes a compound operator minus its last character, so `>>=` is
// looked up as `>>`.
std::optional<Op> BinaryOp(std::string_view text) {
    for (const BinaryOperator& b : kBinaryOperators) {
        if (b.text == text) return b.op;
    }
    return std::nullopt;
}

// True when terms i and i + 1 of a condition are joined by `and`; a missing connective (a
// tree built by hand) counts as `and`.
bool IsAnd(const Condition& c, std::size_t i) {
    // `connectives[i]` true means `and`. Example: terms a, b, c with connectives {false} gives `a
    // or b`, and the pair b, c falls past the end and counts as `and`.
    return i >= c.connectives.size() || c.connectives[i];
}

}  // namespace

// ---- code generation ----

void CompileContext::GenStatements(const StatementList& list, Want want) {
    // Only the last statement gets the caller's want; every earlier one gets None, so a list is
    // worth its last statement.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SyntaxNode* node = list[i] ? list[i]->node.get() : nullptr;
        if (!node) continue;
        // An `if` directly followed by an `else` consumes it. The last-statement test runs after
        // `++i`, so for [if, else] i becomes 1 and 1 + 1 == 2 passes the want on.
        if (const auto* ifStatement = NodeAs<IfStatement>(node)) {
            const SyntaxNode* next =
                i + 1 < list.size() && list[i + 1] ? list[i + 1]->node.get() : nullptr;
            const auto* otherwise = NodeAs<ElseStatement>(next);
            if (otherwise) ++i;
            GenIf(*ifStatement, otherwise, i + 1 == list.size() ? want : Want::None);
            continue;
        }
        // Any `else` reaching here had no `if` before it, because a preceding `if` would have
        // consumed it.
        if (node->Kind() == NodeKind::ElseStatement) {
            Error(node->start, "An 'else' statement must follow an 'if' statement.");
            continue;
        }
        Gen(node, i + 1 == list.size() ? want : Want::None);
    }
}

void CompileContext::Gen(const SyntaxNode* node, Want want) {
    if (!node) return;
    const SourcePosition pos = node->start;
    // With want None the value emits no code at all, only a warning; everything else goes to
    // `GenValue` with the resolved fields.
    auto value = [&](const ValueFields& v, const Statement* index) {
        const ValueFields& read = Resolved(v);
        if (want == Want::None) {
            Warning(pos, "'" + DescribeValue(read) + "' has no effect on code.");
            return;
        }
        GenValue(read, index, pos, want);
    };
    // Node kinds without a case reach the last lambda and emit nothing. A `Statement` wrapper
    // recurses with the same want.
    VisitNode(*node, Overloaded{
                         [&](const Statement& s) { Gen(s.node.get(), want); },
                         [&](const PropertyValue& v) { value(v, nullptr); },
                         [&](const ComplexValue& v) { value(v, v.index.get()); },
                         [&](const AssignmentExpression& a) { GenAssignment(a, want); },
                         [&](const UnaryOperation& u) { GenUnary(u, want); },
                         [&](const BinaryOperation& b) { GenBinary(b, want); },
                         [&](const Condition& c) { GenCondition(c, Label{}, want); },
                         [&](const ProcedureCall& c) { GenCall(c, want); },
                         [&](const SendCall& s) { GenSend(s, want); },
                         [&](const CodeBlock& b) {
                             GenStatements(b.statements, want);
                             // An empty block used as a value yields 0, so the caller still finds
                             // a result where it asked for one.
                             if (b.statements.empty() && want != Want::None) {
                                 emit_.Constant(0, want == Want::Stack, pos);
                             }
                         },
                         [&](const IfStatement& s) { GenIf(s, nullptr, want); },
                         [&](const ElseStatement&) {
                             Error(pos, "An 'else' statement must follow an 'if' statement.");
                         },
                         [&](const SwitchStatement& s) { GenSwitch(s, want); },
                         [&](const WhileLoop& l) { GenLoop(l, want); },
                         [&](const DoLoop& l) { GenLoop(l, want); },
                         [&](const ForLoop& l) { GenLoop(l, want); },
                         [&](const BreakStatement&) { GenBreak(pos); },
                         [&](const ReturnStatement& r) { GenReturn(r); },
                         [&](const RestStatement&) {
                             Error(pos, "The rest modifier can not be used here.");
                         },
                         [&](const AsmBlock& a) { GenAsm(a); },
                         [](const SyntaxNode&) {},
                     });
}

// A break leaves the innermost loop; every switch it leaves on the way drops its value from
// the stack first.
void CompileContext::GenBreak(SourcePosition pos) {
    // Walks outward from the innermost scope, counting the switches passed until the first loop.
    std::size_t switches = 0;
    const BreakScope* loop = nullptr;
    for (auto it = breaks_.rbegin(); it != breaks_.rend(); ++it) {
        if (!it->isSwitch) {
            loop = &*it;
            break;
        }
        ++switches;
    }
    if (!loop) {
        Error(pos, "A break statement can only be used within a loop.");
        return;
    }
    // Each enclosing switch keeps its tested value on the stack, so it is tossed once per switch
    // before the jump. Example: a break inside two switches inside a loop emits toss, toss, jmp.
    for (std::size_t i = 0; i < switches; ++i) emit_.Emit(Op::Toss, {}, pos);
    emit_.Emit(Op::Jmp, {ToLabel(loop->label)}, pos);
}

void CompileContext::GenValue(const ValueFields& v, const Statement* index, SourcePosition pos,
                              Want want) {
    const bool stack = want == Want::Stack;
    // The error is reported but the value is still generated.
    if (index && v.kind != ValueKind::Token && v.kind != ValueKind::Pointer) {
        Error(pos, "Can't use array index on this type.");
    }
    switch (v.kind) {
        case ValueKind::Number:
            emit_.Constant(v.number, stack, pos);
            break;
        case ValueKind::String:
        case ValueKind::Said: {
            const auto kind =
                v.kind == ValueKind::String ? LayoutItem::Kind::String : LayoutItem::Kind::Said;
            emit_.Emit(stack ? Op::Lofss : Op::Lofsa, {ToItem(Item(kind, v.text))}, pos);
            break;
        }
        case ValueKind::ResourceString: {
            // A resource string is only valid as a stack value because it pushes two words:
            // `number_` and the string's position in `resourceStrings_`.
            if (!stack) {
                Error(pos, "'" + v.text +
                               "': A resource string is not valid here.  Use an internal string "
                               "instead.");
                break;
            }
            // The same text reuses its entry. Example: "Hi" gets 0 and "Bye" gets 1; a later "Hi"
            // gets 0 again.
            auto it = std::find(resourceStrings_.begin(), resourceStrings_.end(), v.text);
            if (it == resourceStrings_.end()) {
                resourceStrings_.push_back(v.text);
                it = resourceStrings_.end() - 1;
            }
            emit_.Constant(number_, true, pos);
            emit_.Constant(static_cast<std::uint16_t>(it - resourceStrings_.begin()), true, pos);
            break;
        }
        case ValueKind::Selector: {
            const auto s = Selector(v.text);
            // An unknown selector still emits a constant (0), so code generation continues past
            // the error.
            if (!s) Error(pos, v.text + " is not a known selector.");
            emit_.Constant(s.value_or(0), stack, pos);
            break;
        }
        case ValueKind::Pointer: {
            const NameRef ref = LookUp(v.text);
            if (ref.kind != NameKind::Variable) {
                Error(pos, "Expected something to which we could get a pointer: " + v.text);
                break;
            }
            // The class number times two, with 0x10 added when indexed. Example: class number 1
            // with an index gives 2 | 0x10 = 0x12.
            std::uint16_t type = static_cast<std::uint16_t>(ref.varClass) * 2;
            if (index) {
                // The index must be in the accumulator before `lea`.
                Gen(index, Want::Acc);
                type |= 0x10;
            }
            emit_.Emit(Op::Lea, {SizedValue(type), SizedValue(ref.index)}, pos);
            Finish(want, pos);
            break;
        }
        case ValueKind::Token:
            GenName(v.text, index, pos, want);
            break;
        default:
            Error(pos, "Internal compiler error - an empty value.");
            break;
    }
}

void CompileContext::GenName(const std::string& name, const Statement* index, SourcePosition pos,
                             Want want) {
    const bool stack = want == Want::Stack;
    const NameRef ref = LookUp(name);
    if (index && ref.kind != NameKind::Variable) {
        Error(pos, "Can't use array index on this type.");
    }
    // Recorded now so the check after the switch can reject counting non-variables.
    const bool counting = incrementMode_ || decrementMode_;
    const VariableAction action = incrementMode_   ? VariableAction::Increment
                                  : decrementMode_ ? VariableAction::Decrement
                                                   : VariableAction::Load;
    switch (ref.kind) {
        case NameKind::Variable: {
            std::uint16_t number = ref.index;
            bool indexed = false;
            if (index) {
                // A plain number index is folded into the variable number, so no indexed
                // instruction is needed. Example: variable 3 with index [2] becomes variable 5;
                // the cast wraps at 16 bits.
                const auto* constant = NodeAs<ComplexValue>(index->node.get());
                if (constant && Resolved(*constant).kind == ValueKind::Number && !constant->index) {
                    number = static_cast<std::uint16_t>(number + Resolved(*constant).number);
                } else {
                    // The index is read as it is, whatever is done to the element.
                    const bool increment = incrementMode_, decrement = decrementMode_;
                    // Clears both modes while the index is generated, then restores them. In
                    // `++a[i]`, i is only loaded and a[i] is the one incremented.
                    incrementMode_ = decrementMode_ = false;
                    Gen(index, Want::Acc);
                    incrementMode_ = increment;
                    decrementMode_ = decrement;
                    indexed = true;
                }
            }
            // One instruction, chosen from the action, class, whether it is indexed and stack or
            // accumulator.
            emit_.Variable(action, ref.varClass, number, indexed, stack, pos);
            break;
        }
        case NameKind::Property: {
            Op op = stack ? Op::PToS : Op::PToA;
            if (incrementMode_) op = stack ? Op::IpToS : Op::IpToA;
            if (decrementMode_) op = stack ? Op::DpToS : Op::DpToA;
            emit_.Emit(op, {SizedValue(ref.index)}, pos);
            break;
        }
        case NameKind::Class:
            // Class has no stack variant here, so the result goes through `Finish` to reach the
            // wanted place.
            emit_.Emit(Op::Class, {SizedValue(ref.index)}, pos);
            Finish(want, pos);
            break;
        case NameKind::Instance:
            emit_.Emit(stack ? Op::Lofss : Op::Lofsa,
                       {ToItem(Item(LayoutItem::Kind::Object, name))}, pos);
            break;
        case NameKind::Self:
            if (!currentClass_) {
                Error(pos, "self can only be used within a class or instance method.");
                break;
            }
            // PushSelf puts self on the stack; SelfId puts it in the accumulator.
            emit_.Emit(stack ? Op::PushSelf : Op::SelfId, {}, pos);
            break;
        case NameKind::BuiltIn:
            emit_.Constant(ref.index, stack, pos);
            break;
        // Separates three cases: a reserved word, a known procedure named without a call, and an
        // unknown name.
        case NameKind::NotFound:
            if (IsReserved(name)) {
                Error(pos, "'" + name + "' can not be used here.");
            } else if (procedures_.count(name)) {
                Error(pos, "The '(' character must immediately follow the function call '" + name +
                               "'.");
            } else {
                Error(pos, UnknownName("Undeclared identifier", name));
            }
            break;
    }
    // NotFound is left out because it already produced an error above.
    if (counting && ref.kind != NameKind::Variable && ref.kind != NameKind::Property &&
        ref.kind != NameKind::NotFound) {
        Error(pos, "++ and -- may only be applied to variables or properties.");
    }
}

void CompileContext::GenAssignment(const AssignmentExpression& a, Want want) {
    const SourcePosition pos = a.start;
    const LValue& target = a.variable;
    const NameRef ref = LookUp(target.name);
    // Any operator other than `=` is compound. Example: `+=` loses its last character, `+` gives
    // Add. An unknown one is reported and the store still happens.
    const bool compound = a.op != "=";
    std::optional<Op> op;
    if (compound) {
        op = BinaryOp(a.op.substr(0, a.op.size() - 1));
        if (!op) Error(pos, "Unknown operator '" + a.op + "'.");
    }
    if (ref.kind == NameKind::Property) {
        if (target.index) {
            Error(pos, "Property '" + target.name + "' can not be indexed like an array.");
            return;
        }
        // The old property value goes on the stack and the new value into the accumulator, so the
        // operator combines them the same way as in `GenBinary`; AToP then stores the accumulator.
        if (compound) {
            emit_.Emit(Op::PToS, {SizedValue(ref.index)}, pos);
            Gen(a.value.get(), Want::Acc);
            if (op) emit_.Emit(*op, {}, pos);
        } else {
            Gen(a.value.get(), Want::Acc);
        }
        emit_.Emit(Op::AToP, {SizedValue(ref.index)}, pos);
        Finish(want, pos);
        return;
    }
    // Only properties and variables can be assigned; other kinds stop here after an error.
    if (ref.kind != NameKind::Variable) {
        if (ref.kind == NameKind::NotFound) {
            Error(pos, UnknownName("Unknown variable", target.name));
        } else {
            Error(pos, "Can't use array index on this type.");
        }
        return;
    }
    std::uint16_t number = ref.index;
    const Statement* index = target.index.get();
    if (index) {
        const auto* constant = NodeAs<ComplexValue>(index->node.get());
        // Same constant-index folding as in `GenName`; clearing `index` sends it down the
        // plain-variable path.
        if (constant && Resolved(*constant).kind == ValueKind::Number && !constant->index) {
            number = static_cast<std::uint16_t>(number + Resolved(*constant).number);
            index = nullptr;
        }
    }
    if (!index) {
        if (compound) {
            // Old value onto the stack, new value into the accumulator, combined, then stored from
            // the accumulator.
            emit_.Variable(VariableAction::Load, ref.varClass, number, false, true, pos);
            Gen(a.value.get(), Want::Acc);
            if (op) emit_.Emit(*op, {}, pos);
        } else {
            Gen(a.value.get(), Want::Acc);
        }
        emit_.Variable(VariableAction::Store, ref.varClass, number, false, false, pos);
        Finish(want, pos);
        return;
    }
    if (compound) {
        // The index is computed once and kept twice on the stack; the element is loaded
        // beside it and combined with the value. A comparison keeps the new value as the
        // previous value (pprev) while dropping one copy of the index, adding 0 moves the
        // other into the accumulator, and the accumulator-indexed store takes the new value
        // from the stack: the element is set, the accumulator holds the new value and the
        // stack is as before.
        Gen(index, Want::Acc);
        emit_.Emit(Op::Push, {}, pos);
        emit_.Emit(Op::Push, {}, pos);
        emit_.Variable(VariableAction::Load, ref.varClass, number, true, true, pos);
        Gen(a.value.get(), Want::Acc);
        if (op) emit_.Emit(*op, {}, pos);
        // Trace at this point: the stack, bottom to top, is index, index, and the accumulator
        // holds the combined value.
        emit_.Emit(Op::Eq, {}, pos);
        emit_.Constant(0, false, pos);
        emit_.Emit(Op::Add, {}, pos);
        emit_.Emit(Op::Pprev, {}, pos);
        emit_.Variable(VariableAction::Store, ref.varClass, number, true, false, pos);
        Finish(want, pos);
        return;
    }
    // The value on the stack, the index in the accumulator, then the
    // accumulator-indexed store: the element is set, the accumulator holds the
    // value and the stack is as before.
    Gen(a.value.get(), Want::Stack);
    // The index comes after the value so that generating the value cannot overwrite the index in
    // the accumulator.
    Gen(index, Want::Acc);
    emit_.Variable(VariableAction::Store, ref.varClass, number, true, false, pos);
    Finish(want, pos);
}

void CompileContext::GenUnary(const UnaryOperation& u, Want want) {
    const SourcePosition pos = u.start;
    if (u.op == "++" || u.op == "--") {
        GenIncrement(u, u.op == "++", want);
        return;
    }
    Gen(u.operand.get(), Want::Acc);
    if (u.op == "bnot" || u.op == "~") {
        emit_.Emit(Op::Bnot, {}, pos);
    } else if (u.op == "not" || u.op == "!") {
        emit_.Emit(Op::Not, {}, pos);
    } else if (u.op == "neg" || u.op == "-") {
        emit_.Emit(Op::Neg, {}, pos);
    } else {
        Error(pos, "Unknown operator '" + u.op + "'.");
    }
    // The operator leaves its result in the accumulator; it is pushed only when the stack is
    // wanted.
    if (want == Want::Stack) emit_.Emit(Op::Push, {}, pos);
}

void CompileContext::GenIncrement(const UnaryOperation& u, bool increment, Want want) {
    const SyntaxNode* operand = u.operand ? u.operand->node.get() : nullptr;
    // Rejects nested counting such as `++(--x)`.
    if (const auto* inner = NodeAs<UnaryOperation>(operand)) {
        if (inner->op == "++" || inner->op == "--") {
            Error(u.start,
                  "Multiple decrement (--) or increment (++) operators are "
                  "not allowed.");
            return;
        }
    }
    const auto* variable = NodeAs<ComplexValue>(operand);
    // Only a named value can be counted; `GenName` then rejects names that are not variables or
    // properties.
    if (!variable || Resolved(*variable).kind != ValueKind::Token) {
        Error(u.start, increment ? "Can't increment this type." : "Can't decrement this type.");
        return;
    }
    (increment ? incrementMode_ : decrementMode_) = true;
    Gen(operand, want == Want::None ? Want::Acc : want);
    // Both flags are cleared so later names are loaded normally.
    incrementMode_ = decrementMode_ = false;
}

void CompileContext::GenBinary(const BinaryOperation& b, Want want) {
    const SourcePosition pos = b.start;
    // `and` branches with Bnt past the right side when the left is false; `or` branches with Bt
    // when it is true. Example: `a and b` with a = 0 ends with 0 in the accumulator, otherwise
    // with b.
    if (b.op == "and" || b.op == "&&" || b.op == "or" || b.op == "||") {
        // Evaluation stops as soon as the outcome is known; the deciding value
        // stays in the accumulator.
        const Label end = code_.NewLabel();
        Gen(b.left.get(), Want::Acc);
        emit_.Emit(b.op == "and" || b.op == "&&" ? Op::Bnt : Op::Bt, {ToLabel(end)}, pos);
        Gen(b.right.get(), Want::Acc);
        code_.Bind(end);
        Finish(want, pos);
        return;
    }
    const auto op = BinaryOp(b.op);
    if (!op) {
        Error(pos, "Unknown operator '" + b.op + "'.");
        return;
    }
    // Left operand on the stack and right operand in the accumulator, the form every table
    // operator takes.
    Gen(b.left.get(), Want::Stack);
    Gen(b.right.get(), Want::Acc);
    emit_.Emit(*op, {}, pos);
    Finish(want, pos);
}

void CompileContext::GenCondition(const Condition& c, Label falseLabel, Want want) {
    const SourcePosition pos = c.start;
    if (c.terms.empty()) {
        Error(pos, "Empty condition statement.");
        return;
    }
    // Terms joined by `and` form groups; the groups are joined by `or`. A false
    // term of a group goes on to the next group (or to the false label after the
    // last group); a true group goes to the true label. As a value, both labels
    // are the end: the accumulator holds the term that decided.
    const bool branching = falseLabel.Valid();
    const Label end = code_.NewLabel();
    // As a value, the true and last-false targets are both the end label.
    const Label trueLabel = branching ? code_.NewLabel() : end;
    const Label lastFalse = branching ? falseLabel : end;
    Label nextGroup = code_.NewLabel();
    // Trace for `a and b or c`: a branches with Bnt to the next group (c); b branches with Bt to
    // the true label; c is last and branches with Bnt to the false label.
    for (std::size_t i = 0; i < c.terms.size(); ++i) {
        Gen(c.terms[i].get(), Want::Acc);
        const bool last = i + 1 == c.terms.size();
        if (last) {
            // On the last term only a false result branches; a true one falls through to the true
            // label. As a value there is no branch and the last term stays in the accumulator.
            if (branching) emit_.Emit(Op::Bnt, {ToLabel(lastFalse)}, pos);
            break;
        }
        if (IsAnd(c, i)) {  // and
            // The next `or` after this point starts the next group.
            bool moreGroups = false;
            // Looks for any later `or`; without one, a false `and` term fails the whole condition.
            for (std::size_t j = i; j + 1 < c.terms.size(); ++j) {
                if (!IsAnd(c, j)) moreGroups = true;
            }
            emit_.Emit(Op::Bnt, {ToLabel(moreGroups ? nextGroup : lastFalse)}, pos);
        } else {  // or
            emit_.Emit(Op::Bt, {ToLabel(trueLabel)}, pos);
            code_.Bind(nextGroup);
            nextGroup = code_.NewLabel();
        }
    }
    // The leftover group label is bound here, at the end.
    code_.Bind(nextGroup);
    if (branching) code_.Bind(trueLabel);
    code_.Bind(end);
    // Only value mode calls `Finish`; branching mode leaves no result.
    if (!branching) Finish(want, pos);
}

// Returns the number of words pushed. Each `&rest` emits Rest with the parameter's number and is
// not counted.
std::uint16_t CompileContext::GenArguments(const StatementList& args) {
    std::uint16_t count = 0;
    for (const StatementPtr& arg : args) {
        const SyntaxNode* n = arg ? arg->node.get() : nullptr;
        if (const auto* restStatement = NodeAs<RestStatement>(n)) {
            const RestStatement& rest = *restStatement;
            const auto it = params_.find(rest.name);
            if (it == params_.end()) {
                Error(n->start, "The rest modifier must be followed by a parameter name.");
            } else {
                emit_.Emit(Op::Rest, {SizedValue(it->second)}, n->start);
            }
            continue;  // &rest pushes no counted words
        }
        Gen(arg.get(), Want::Stack);
        ++count;
    }
    return count;
}

void CompileContext::GenCall(const ProcedureCall& c, Want want) {
    const SourcePosition pos = c.start;
    // The argument count is pushed first; its value is known once the arguments
    // are.
    const std::size_t placeholder = emit_.Emit(Op::Push0, {}, pos);
    const std::uint16_t args = GenArguments(c.arguments);
    // The placeholder becomes push0, push1, push2 or pushi. Example: 3 arguments give pushi 3.
    emit_.ReplaceWithPush(placeholder, args);
    // Two per argument word, not counting the count word itself. Example: 3 arguments give a frame
    // of 6.
    const auto frame = static_cast<std::uint16_t>(2 * args);
    // Names are looked up in order: kernel, procedure in this script, script-zero export,
    // external. A name found earlier hides later ones.
    if (const auto k = in_.kernels->Number(c.name)) {
        emit_.Emit(Op::Callk, {SizedValue(*k), ByteValue(frame)}, pos);
    } else if (const auto it = procedureLabels_.find(c.name); it != procedureLabels_.end()) {
        const ProcedureDefinition* p = procedures_.at(c.name);
        // A procedure tied to a class may only be called from that class; the call is still
        // emitted after the error.
        if (!p->className.empty() && (!currentClass_ || currentClass_->name != p->className)) {
            Error(pos, "'" + c.name + "' can only be called from class '" + p->className + "'.");
        }
        emit_.Emit(Op::Call, {ToLabel(it->second), ByteValue(frame)}, pos);
    } else if (const auto z = scriptZeroExports_.find(c.name); z != scriptZeroExports_.end()) {
        emit_.Emit(Op::Callb, {SizedValue(z->second), ByteValue(frame)}, pos);
    } else if (const auto e = externals_.find(c.name); e != externals_.end()) {
        emit_.Emit(
            Op::Calle,
            {SizedValue(e->second.script), SizedValue(e->second.exportNumber), ByteValue(frame)},
            pos);
    } else {
        Error(pos, UnknownName("Unknown procedure", c.name));
    }
    Finish(want, pos);
}

void CompileContext::GenSend(const SendCall& s, Want want) {
    const SourcePosition pos = s.start;
    // An empty send still emits a send, with a frame of 0.
    if (s.params.empty()) Warning(pos, "empty send call.");
    std::uint16_t words = 0;
    bool hasRest = s.rest != nullptr;
    for (const auto& p : s.params) {
        // A known selector is pushed as a constant; any other name is generated as a stack value.
        if (const auto sel = Selector(p->selector)) {
            emit_.Constant(*sel, true, p->start);
        } else {
            GenName(p->selector, nullptr, p->start, Want::Stack);
        }
        // Each selector adds its selector word, its count word and its arguments. Example: (x: 1)
        // and (y: 2 3) give 3 + 4 = 7 words, a frame of 14.
        const std::size_t placeholder = emit_.Emit(Op::Push0, {}, p->start);
        const std::uint16_t args = GenArguments(p->arguments);
        emit_.ReplaceWithPush(placeholder, args);
        for (const StatementPtr& arg : p->arguments) {
            if (arg && arg->node && arg->node->Kind() == NodeKind::RestStatement) hasRest = true;
        }
        words = static_cast<std::uint16_t>(words + 2 + args);
    }
    // The send's own `&rest` is emitted after every selector's arguments.
    if (s.rest) {
        const auto it = params_.find(s.rest->name);
        if (it == params_.end()) {
            Error(s.rest->start, "The rest modifier must be followed by a parameter name.");
        } else {
            emit_.Emit(Op::Rest, {SizedValue(it->second)}, s.rest->start);
        }
    }
    // &rest adds its words to the first selector's argument count, so it can only
    // stand in a send of one selector.
    if (hasRest && s.params.size() > 1) {
        Error(pos, "The rest modifier can only be used in a send to one selector.");
    }
    const auto frame = static_cast<std::uint16_t>(2 * words);
    const std::string& name = s.objectName;
    // Send takes its object from the accumulator; self and super have their own instructions that
    // need no object.
    if (s.objectExpression) {
        Gen(s.objectExpression.get(), Want::Acc);
        emit_.Emit(Op::Send, {ByteValue(frame)}, pos);
    } else if (s.objectVariable) {
        const LValue& v = *s.objectVariable;
        const NameRef ref = LookUp(v.name);
        // Reports the error but still generates the name, so emission continues.
        if (ref.kind == NameKind::Property && v.index) {
            Error(pos, "Properties can not be indexed: " + v.name + ".");
        } else if (ref.kind == NameKind::NotFound) {
            Error(pos, UnknownName("Can not send to", v.name));
        }
        GenName(v.name, v.index.get(), pos, Want::Acc);
        emit_.Emit(Op::Send, {ByteValue(frame)}, pos);
    } else if (name == "self") {
        if (!currentClass_) Error(pos, "'self' can only be used within an object method.");
        emit_.Emit(Op::Self, {ByteValue(frame)}, pos);
    } else if (name == "super") {
        if (!currentClass_) {
            Error(pos, "'super' can only be used within an object method.");
        } else if (currentClass_->superSpecies == kNoSuperClass) {
            Error(pos, "super can only be used within a class that has a super class.");
        }
        // Uses 0 when there is no class, so the instruction is still emitted after the error.
        const std::uint16_t super = currentClass_ ? currentClass_->superSpecies : 0;
        emit_.Emit(Op::Super, {SizedValue(super), ByteValue(frame)}, pos);
    } else {
        const NameRef ref = LookUp(name);
        // Only these kinds load an object; for the others an error is reported and Send is still
        // emitted.
        if (ref.kind == NameKind::Class || ref.kind == NameKind::Instance ||
            ref.kind == NameKind::Variable || ref.kind == NameKind::Property) {
            GenName(name, nullptr, pos, Want::Acc);
        } else if (ref.kind == NameKind::NotFound) {
            Error(pos, UnknownName("Can not send to", name));
        } else {
            Error(pos, name + " must be an instance or class.");
        }
        emit_.Emit(Op::Send, {ByteValue(frame)}, pos);
    }
    Finish(want, pos);
}

// As a value, an if is worth its last statement executed: the last statement of the branch
// taken, or the condition when it is false and there is no else (or the branch is empty).
void CompileContext::GenIf(const IfStatement& s, const ElseStatement* otherwise, Want want) {
    // The branches fill the accumulator when a value is wanted, so `Finish` has something to move.
    const Want body = want == Want::None ? Want::None : Want::Acc;
    const Label falseLabel = code_.NewLabel();
    if (!s.condition) {
        Error(s.start, "Empty condition statement.");
    } else {
        // In branching mode a false condition jumps to `falseLabel`.
        GenCondition(*s.condition, falseLabel, Want::None);
    }
    GenStatements(s.body, body);
    if (otherwise) {
        const Label end = code_.NewLabel();
        // The then branch jumps over the else body.
        emit_.Emit(Op::Jmp, {ToLabel(end)}, otherwise->start);
        code_.Bind(falseLabel);
        GenStatements(otherwise->body, body);
        code_.Bind(end);
    } else {
        code_.Bind(falseLabel);
    }
    Finish(want, s.start);
}

// As a value, a switch is worth the last statement of the case taken; when no case is taken
// (or it is empty), the last comparison made.
void CompileContext::GenSwitch(const SwitchStatement& s, Want want) {
    const SourcePosition pos = s.start;
    const Want body = want == Want::None ? Want::None : Want::Acc;
    // The tested value stays on the stack for the whole switch; that is why `GenBreak` tosses it.
    Gen(s.value.get(), Want::Stack);
    const Label end = code_.NewLabel();
    // Marked as a switch, so `GenBreak` counts it but never jumps to its end.
    breaks_.push_back({end, true});
    const CaseStatement* defaultCase = nullptr;
    std::vector<const CaseStatement*> tested;
    for (const auto& c : s.cases) {
        if (c->isDefault) {
            if (defaultCase) {
                Error(c->start, "Only one 'default' case is allowed in a switch statement.");
            }
            defaultCase = c.get();
        } else if (!c->body.empty()) {
            tested.push_back(c.get());
        }
    }
    for (std::size_t i = 0; i < tested.size(); ++i) {
        const CaseStatement& c = *tested[i];
        const Label next = code_.NewLabel();
        // Dup copies the tested value; Eq compares it with the case value in the accumulator, and
        // Bnt skips to the next case when they differ.
        emit_.Emit(Op::Dup, {}, c.start);
        Gen(c.value.get(), Want::Acc);
        emit_.Emit(Op::Eq, {}, c.start);
        emit_.Emit(Op::Bnt, {ToLabel(next)}, c.start);
        GenStatements(c.body, body);
        // The last tested case needs no jump when there is no default, because `end` follows
        // directly.
        if (i + 1 < tested.size() || defaultCase) {
            emit_.Emit(Op::Jmp, {ToLabel(end)}, c.start);
        }
        code_.Bind(next);
    }
    if (defaultCase) GenStatements(defaultCase->body, body);
    // Popped before `end` is bound; breaks in the bodies were already emitted against it.
    breaks_.pop_back();
    code_.Bind(end);
    // Toss drops the tested value; the accumulator keeps the switch's result, which is pushed only
    // when the stack is wanted.
    emit_.Emit(Op::Toss, {}, pos);
    if (want == Want::Stack) emit_.Emit(Op::Push, {}, pos);
}

// As a value, a loop is worth its last statement executed: the condition that ended it (or
// what stood in the accumulator at a break).
void CompileContext::GenLoop(const SyntaxNode& loop, Want want) {
    const SourcePosition pos = loop.start;
    // `end` is both where the loop exits and the target of any break inside it.
    const Label start = code_.NewLabel(), end = code_.NewLabel();
    VisitNode(loop, Overloaded{
                        [&](const WhileLoop& w) {
                            code_.Bind(start);
                            // A false condition leaves through `end`. The break scope is pushed
                            // only around the body.
                            if (w.condition) GenCondition(*w.condition, end, Want::None);
                            breaks_.push_back({end, false});
                            GenStatements(w.body);
                            breaks_.pop_back();
                            emit_.Emit(Op::Jmp, {ToLabel(start)}, pos);
                        },
                        [&](const DoLoop& d) {
                            code_.Bind(start);
                            breaks_.push_back({end, false});
                            GenStatements(d.body);
                            breaks_.pop_back();
                            // The condition is computed as a value and Bt repeats the body while
                            // it is true.
                            if (d.condition) GenCondition(*d.condition, Label{}, Want::Acc);
                            emit_.Emit(Op::Bt, {ToLabel(start)}, pos);
                        },
                        [&](const ForLoop& f) {
                            // The initialiser runs once before `start`; the looper runs after the
                            // body on every pass.
                            if (f.initialiser) GenStatements(f.initialiser->statements);
                            code_.Bind(start);
                            if (f.condition) GenCondition(*f.condition, end, Want::None);
                            breaks_.push_back({end, false});
                            GenStatements(f.body);
                            breaks_.pop_back();
                            if (f.looper) GenStatements(f.looper->statements);
                            emit_.Emit(Op::Jmp, {ToLabel(start)}, pos);
                        },
                        [](const SyntaxNode&) {},
                    });
    code_.Bind(end);
    Finish(want, pos);
}

void CompileContext::GenReturn(const ReturnStatement& r) {
    // The value, if any, goes into the accumulator before Ret.
    if (r.value) Gen(r.value.get(), Want::Acc);
    emit_.Emit(Op::Ret, {}, r.start);
}

}  // namespace wf::compiler
