/*
 * Builds a script's syntax tree from the actions the grammars run as rules match. Script-level
 * items (defines, synonyms, script variables, classes, properties, methods, procedures) are each
 * built in their own context field by a New action and moved into `c.script` by a later action;
 * the actions in between check that field and do nothing when it is empty. Statement nodes are
 * created in context slots with `Create` and reached with `TopAs`/`ParentAs`, while a finished
 * sub-expression travels upward in `c.statement`, which `WrapStatement` fills and the
 * value-setting actions move into their parent. Scalars pass through `c.token`, `c.integer`,
 * `c.value` and `c.variable`, so an action reading one of them relies on an earlier action having
 * set it.
 */
#include "core/script/parse/GrammarActions.h"

namespace wf::actions {
namespace {

// The stream position after the rule matched; new items take it as both start and end, and actions
// such as `ClassEnd` and `FunctionEnd` later move only the end.
SourcePosition At(const Stream& s) {
    return s.Position();
}

// The statement list of the node being built in the top slot, if it has one.
StatementList* BodyOf(SyntaxNode* n) {
    // Besides real bodies, a call's and a send parameter's arguments are returned, so `AddToBody`
    // also collects arguments; a null node or any other kind gives null.
    if (!n) return nullptr;
    switch (n->Kind()) {
        case NodeKind::DoLoop:
            return &static_cast<DoLoop*>(n)->body;
        case NodeKind::ForLoop:
            return &static_cast<ForLoop*>(n)->body;
        case NodeKind::WhileLoop:
            return &static_cast<WhileLoop*>(n)->body;
        case NodeKind::IfStatement:
            return &static_cast<IfStatement*>(n)->body;
        case NodeKind::ElseStatement:
            return &static_cast<ElseStatement*>(n)->body;
        case NodeKind::CaseStatement:
            return &static_cast<CaseStatement*>(n)->body;
        case NodeKind::CodeBlock:
            return &static_cast<CodeBlock*>(n)->statements;
        case NodeKind::ProcedureCall:
            return &static_cast<ProcedureCall*>(n)->arguments;
        case NodeKind::SendParam:
            return &static_cast<SendParam*>(n)->arguments;
        default:
            return nullptr;
    }
}

void SetValue(ValueFields& v, ValueKind kind, const std::string& text) {
    // Resetting first keeps nothing of the previous value, such as a number or its hex flag, in a
    // text value.
    v = ValueFields{};
    v.kind = kind;
    v.text = text;
}

void SetNumber(ValueFields& v, const IntegerRegister& r, bool keepFlags) {
    v = ValueFields{};
    v.kind = ValueKind::Number;
    v.number = r.value;
    // Without `keepFlags`, `hex` and `negative` stay at their reset defaults; `ValueNumber` passes
    // false, `ValueNumberKeepFlags` and `ComplexNumber` pass true.
    if (keepFlags) {
        v.hex = r.hex;
        v.negative = r.negative;
    }
}

}  // namespace

// ---------------------------------------------------------------- script-level items

void AddInclude(Ctx& c, const Rule&, const Stream&) {
    c.script->includes.push_back(c.token);
}
void AddUse(Ctx& c, const Rule&, const Stream&) {
    c.script->uses.push_back(c.token);
}
void NewDefine(Ctx& c, const Rule&, const Stream& s) {
    // Replaces any define still open, so an unfinished one is dropped.
    c.define = std::make_unique<Define>();
    c.define->start = c.define->end = At(s);
}
void DefineLabel(Ctx& c, const Rule&, const Stream& s) {
    // Once `FinishDefine` has moved the define out, `c.define` is empty and later label or value
    // actions are ignored until the next `NewDefine`.
    if (c.define) c.define->label = c.token;
}
void DefineValue(Ctx& c, const Rule&, const Stream&) {
    if (c.define) c.define->value = c.integer.value;
}
void FinishDefine(Ctx& c, const Rule&, const Stream&) {
    if (!c.define) return;
    c.define->script = c.script;
    c.script->defines.push_back(std::move(c.define));
}
void ScriptNumber(Ctx& c, const Rule&, const Stream&) {
    // Exactly one of the two forms holds: a number clears `numberDefine`, and a name sets the
    // number to -1 and keeps the text in `numberDefine`.
    if (c.value.kind == ValueKind::Number) {
        c.script->number = static_cast<std::int16_t>(c.value.number);
        c.script->numberDefine.clear();
    } else {
        c.script->number = -1;
        c.script->numberDefine = c.value.text;
    }
}
void NewSynonym(Ctx& c, const Rule&, const Stream& s) {
    // A synonym has no separate finish action: `SynonymReplacement` completes it and moves it into
    // the script.
    c.synonym = std::make_unique<Synonym>();
    c.synonym->start = c.synonym->end = At(s);
    c.synonym->word = c.token;
}
void SynonymReplacement(Ctx& c, const Rule&, const Stream&) {
    if (!c.synonym) return;
    c.synonym->replacement = c.token;
    c.script->synonyms.push_back(std::move(c.synonym));
}
void NewScriptVariable(Ctx& c, const Rule&, const Stream&) {
    c.scriptVariable = std::make_unique<ScriptVariable>();
    // Where its name ended: the declaration may run on past white space and line ends.
    c.scriptVariable->start = c.scriptVariable->end = c.variable.start;
    // Both the item and its declaration take `c.variable`'s position, name and size, which
    // `VariableName` and `VariableSize` must have set before this runs.
    c.scriptVariable->declaration.start = c.scriptVariable->declaration.end = c.variable.start;
    c.scriptVariable->declaration.name = c.variable.name;
    c.scriptVariable->declaration.arraySize = c.variable.arraySize;
}
void ScriptVariableValue(Ctx& c, const Rule&, const Stream&) {
    // Each initial value is appended in match order, so the list follows the source.
    if (c.scriptVariable) c.scriptVariable->initialValues.push_back(c.value);
}
void FinishScriptVariable(Ctx& c, const Rule&, const Stream&) {
    if (!c.scriptVariable) return;
    c.scriptVariable->script = c.script;
    c.script->variables.push_back(std::move(c.scriptVariable));
}

// ---------------------------------------------------------------- values, declarations

void ValueNumber(Ctx& c, const Rule&, const Stream&) {
    SetNumber(c.value, c.integer, false);
}
void ValueNumberKeepFlags(Ctx& c, const Rule&, const Stream&) {
    SetNumber(c.value, c.integer, true);
}
void ValueToken(Ctx& c, const Rule&, const Stream&) {
    SetValue(c.value, ValueKind::Token, c.token);
}
void ValueString(Ctx& c, const Rule&, const Stream&) {
    SetValue(c.value, ValueKind::String, c.token);
}
void ValueSaid(Ctx& c, const Rule&, const Stream&) {
    SetValue(c.value, ValueKind::Said, c.token);
}
void VariableName(Ctx& c, const Rule&, const Stream& s) {
    c.variable.start = c.variable.end = At(s);
    c.variable.name = c.token;
    // Reset to 1 so a declaration without a size does not inherit the size of an earlier one.
    c.variable.arraySize = 1;
}
void VariableSize(Ctx& c, const Rule&, const Stream&) {
    // Overrides the 1 set by `VariableName`, so it has to run after it.
    c.variable.arraySize = c.integer.value;
}

// ---------------------------------------------------------------- classes and functions

void NewInstance(Ctx& c, const Rule&, const Stream& s) {
    c.classDef = std::make_unique<ClassDefinition>();
    c.classDef->start = c.classDef->end = At(s);
    // Differs from `NewClass` only in this flag.
    c.classDef->isInstance = true;
    c.classDef->script = c.script;
}
void NewClass(Ctx& c, const Rule&, const Stream& s) {
    c.classDef = std::make_unique<ClassDefinition>();
    c.classDef->start = c.classDef->end = At(s);
    c.classDef->script = c.script;
}
void ClassPublic(Ctx& c, const Rule&, const Stream&) {
    if (c.classDef) c.classDef->isPublic = true;
}
void ClassName(Ctx& c, const Rule&, const Stream&) {
    if (c.classDef) c.classDef->name = c.token;
}
void ClassSuper(Ctx& c, const Rule&, const Stream&) {
    if (c.classDef) c.classDef->superclass = c.token;
}
void ClassEnd(Ctx& c, const Rule&, const Stream& s) {
    // Moves the end past the class body; the start stays where `NewInstance` or `NewClass` put it.
    if (c.classDef) c.classDef->end = At(s);
}
void FinishClass(Ctx& c, const Rule&, const Stream&) {
    if (c.classDef) c.script->classes.push_back(std::move(c.classDef));
}
void NewProperty(Ctx& c, const Rule&, const Stream& s) {
    c.property = std::make_unique<ClassProperty>();
    c.property->start = c.property->end = At(s);
    c.property->name = c.token;
}
void PropertyValueSet(Ctx& c, const Rule&, const Stream&) {
    // Without an open class the property stays in `c.property`, and the next `NewProperty`
    // replaces it.
    if (!c.property || !c.classDef) return;
    // Only the `ValueFields` part of the property's value is assigned, leaving the property's
    // other fields as they are.
    static_cast<ValueFields&>(c.property->value) = c.value;
    c.classDef->properties.push_back(std::move(c.property));
}
void NewMethod(Ctx& c, const Rule&, const Stream& s) {
    auto m = std::make_unique<MethodDefinition>();
    m->start = m->end = At(s);
    // The owner is the class open in `c.classDef`, so a method must be started after its class's
    // New action.
    m->owner = c.classDef.get();
    m->script = c.script;
    // Methods and procedures share `c.function`, which is why the finish and flag actions check
    // its kind.
    c.function = std::move(m);
}
void FinishMethod(Ctx& c, const Rule&, const Stream&) {
    if (!c.classDef || !c.function || c.function->Kind() != NodeKind::MethodDefinition) return;
    // The release hands ownership to the class's method list and leaves `c.function` empty.
    c.classDef->methods.emplace_back(static_cast<MethodDefinition*>(c.function.release()));
}
void NewProcedure(Ctx& c, const Rule&, const Stream& s) {
    auto p = std::make_unique<ProcedureDefinition>();
    p->start = p->end = At(s);
    p->script = c.script;
    c.function = std::move(p);
}
void ProcedurePublic(Ctx& c, const Rule&, const Stream&) {
    if (c.function && c.function->Kind() == NodeKind::ProcedureDefinition) {
        // Ignored when `c.function` holds a method, so these flags apply to procedures only.
        static_cast<ProcedureDefinition*>(c.function.get())->isPublic = true;
    }
}
void ProcedureClass(Ctx& c, const Rule&, const Stream&) {
    if (c.function && c.function->Kind() == NodeKind::ProcedureDefinition) {
        static_cast<ProcedureDefinition*>(c.function.get())->className = c.token;
    }
}
void FinishProcedure(Ctx& c, const Rule&, const Stream&) {
    if (!c.function || c.function->Kind() != NodeKind::ProcedureDefinition) return;
    // Like `FinishMethod`, transfers ownership and empties `c.function`.
    c.script->procedures.emplace_back(static_cast<ProcedureDefinition*>(c.function.release()));
}
void FunctionName(Ctx& c, const Rule&, const Stream&) {
    if (auto* f = c.Function()) f->name = c.token;
}
void FunctionParameter(Ctx& c, const Rule&, const Stream&) {
    if (auto* f = c.Function()) f->parameters.push_back(c.token);
}
void FunctionEnd(Ctx& c, const Rule&, const Stream& s) {
    if (c.function) c.function->end = At(s);
}
void TempZero(Ctx& c, const Rule&, const Stream&) {
    // Yields a number value with every other field reset, which the following `AddTemp` stores.
    static_cast<ValueFields&>(c.value) = ValueFields{};
    c.value.kind = ValueKind::Number;
}
void AddTemp(Ctx& c, const Rule&, const Stream&) {
    auto* f = c.Function();
    if (!f) return;
    auto decl = std::make_unique<VariableDeclaration>();
    // The declaration is built from `c.variable` and its value from `c.value`, so both must be set
    // before this runs.
    decl->start = decl->end = c.variable.start;
    decl->name = c.variable.name;
    decl->arraySize = c.variable.arraySize;
    f->temporaries.push_back(std::move(decl));
    PropertyValue v;
    static_cast<ValueFields&>(v) = c.value;
    // Declarations and values are pushed together, keeping index i of `temporaries` and
    // `temporaryValues` paired.
    f->temporaryValues.push_back(std::move(v));
}
void AddFunctionStatement(Ctx& c, const Rule&, const Stream&) {
    // An empty `c.statement` adds nothing.
    if (auto* f = c.Function(); f && c.statement) f->body.push_back(std::move(c.statement));
}

// ---------------------------------------------------------------- statements

void WrapStatement(Ctx& c, const Rule&, const Stream&) {
    auto st = std::make_unique<Statement>();
    // If no node is handed over, the statement still replaces `c.statement` but has a null node
    // and default positions.
    st->node = c.Take();
    if (st->node) {
        st->start = st->node->start;
        st->end = st->node->end;
    }
    // Any statement still pending in `c.statement` is replaced here.
    c.statement = std::move(st);
}
void AddToBody(Ctx& c, const Rule&, const Stream&) {
    // When the top node has no body, `c.statement` is left in place for a later action to take.
    if (auto* body = BodyOf(c.Top()); body && c.statement) body->push_back(std::move(c.statement));
}
void NewDo(Ctx& c, const Rule&, const Stream& s) {
    c.Create<DoLoop>(At(s));
}
void NewFor(Ctx& c, const Rule&, const Stream& s) {
    c.Create<ForLoop>(At(s));
}
void NewWhile(Ctx& c, const Rule&, const Stream& s) {
    c.Create<WhileLoop>(At(s));
}
void NewIf(Ctx& c, const Rule&, const Stream& s) {
    c.Create<IfStatement>(At(s));
}
void NewElse(Ctx& c, const Rule&, const Stream& s) {
    c.Create<ElseStatement>(At(s));
}
void NewBreak(Ctx& c, const Rule&, const Stream& s) {
    c.Create<BreakStatement>(At(s));
}
void NewSwitch(Ctx& c, const Rule&, const Stream& s) {
    c.Create<SwitchStatement>(At(s));
}
void SwitchValue(Ctx& c, const Rule&, const Stream&) {
    // The switch value is the statement wrapped just before, so `WrapStatement` must run between
    // the value expression and this.
    if (auto* sw = c.TopAs<SwitchStatement>()) sw->value = std::move(c.statement);
}
void AddCase(Ctx& c, const Rule&, const Stream&) {
    auto* sw = c.ParentAs<SwitchStatement>();
    // The case must be in the top slot with its switch directly beneath it; anything else leaves
    // both untouched.
    if (!sw || !c.TopAs<CaseStatement>()) return;
    sw->cases.emplace_back(static_cast<CaseStatement*>(c.Take().release()));
}
void NewCase(Ctx& c, const Rule&, const Stream& s) {
    c.Create<CaseStatement>(At(s));
}
void CaseDefault(Ctx& c, const Rule&, const Stream&) {
    if (auto* cs = c.TopAs<CaseStatement>()) cs->isDefault = true;
}
void CaseValue(Ctx& c, const Rule&, const Stream&) {
    if (auto* cs = c.TopAs<CaseStatement>()) cs->value = std::move(c.statement);
}
void NewRest(Ctx& c, const Rule&, const Stream& s) {
    c.Create<RestStatement>(At(s));
}
void RestName(Ctx& c, const Rule&, const Stream&) {
    if (auto* r = c.TopAs<RestStatement>()) r->name = c.token;
}
void NewReturn(Ctx& c, const Rule&, const Stream& s) {
    c.Create<ReturnStatement>(At(s));
}
void ReturnValue(Ctx& c, const Rule&, const Stream&) {
    if (auto* r = c.TopAs<ReturnStatement>()) r->value = std::move(c.statement);
}
void NewUnary(Ctx& c, const Rule& rule, const Stream& s) {
    // The operator comes from the rule's text, while assignments and binary operations take theirs
    // from the token.
    c.Create<UnaryOperation>(At(s))->op = rule.text;
}
void UnaryOperand(Ctx& c, const Rule&, const Stream&) {
    if (auto* u = c.TopAs<UnaryOperation>()) u->operand = std::move(c.statement);
}
void NewCall(Ctx& c, const Rule&, const Stream& s) {
    c.Create<ProcedureCall>(At(s))->name = c.token;
}
void NewCodeBlock(Ctx& c, const Rule&, const Stream& s) {
    c.Create<CodeBlock>(At(s));
}
void NewAssignment(Ctx& c, const Rule&, const Stream& s) {
    c.Create<AssignmentExpression>(At(s))->op = c.token;
}
void AssignmentVariable(Ctx& c, const Rule&, const Stream&) {
    // The target is the `LValue` in the top slot, with the assignment beneath it.
    auto* a = c.ParentAs<AssignmentExpression>();
    auto* lv = c.TopAs<LValue>();
    if (!a || !lv) return;
    // Name and index are moved out, so the `LValue` left in the top slot no longer holds them.
    a->variable.name = std::move(lv->name);
    a->variable.index = std::move(lv->index);
    a->variable.start = lv->start;
    a->variable.end = lv->end;
}
void AssignmentValue(Ctx& c, const Rule&, const Stream&) {
    if (auto* a = c.TopAs<AssignmentExpression>()) a->value = std::move(c.statement);
}
void NewBinary(Ctx& c, const Rule&, const Stream& s) {
    c.Create<BinaryOperation>(At(s))->op = c.token;
}
void BinaryLeft(Ctx& c, const Rule&, const Stream&) {
    if (auto* b = c.TopAs<BinaryOperation>()) b->left = std::move(c.statement);
}
void BinaryRight(Ctx& c, const Rule&, const Stream&) {
    if (auto* b = c.TopAs<BinaryOperation>()) b->right = std::move(c.statement);
}
void BinaryRightMissing(Ctx& c, const Rule&, const Stream& s) {
    auto* b = c.TopAs<BinaryOperation>();
    if (!b) return;
    const SourcePosition at = At(s);
    // Only the furthest error is kept: with an error recorded at position 10, one at 25 replaces
    // it and one at 5 is dropped.
    if (!c.HasError() || c.ErrorPosition() < at) {
        // The operator leads the message, so a missing right operand of `+` gives "+:Expected
        // second argument.".
        c.RecordError(b->op + ":Expected second argument.", at);
    }
}

// ---------------------------------------------------------------- values in code

void NewComplexValue(Ctx& c, const Rule&, const Stream& s) {
    c.Create<ComplexValue>(At(s));
}
void ComplexNumber(Ctx& c, const Rule&, const Stream&) {
    // `SetNumber` resets the value fields, so a pointer kind set earlier does not survive a
    // number.
    if (auto* v = c.TopAs<ComplexValue>()) SetNumber(*v, c.integer, true);
}
void ComplexString(Ctx& c, const Rule&, const Stream&) {
    if (auto* v = c.TopAs<ComplexValue>()) SetValue(*v, ValueKind::String, c.token);
}
void ComplexSaid(Ctx& c, const Rule&, const Stream&) {
    if (auto* v = c.TopAs<ComplexValue>()) SetValue(*v, ValueKind::Said, c.token);
}
void ComplexPointer(Ctx& c, const Rule&, const Stream&) {
    // For the pointer kind to last, this must run before `ComplexName` or `ComplexSelector`, which
    // keep it.
    if (auto* v = c.TopAs<ComplexValue>()) v->kind = ValueKind::Pointer;
}
void ComplexName(Ctx& c, const Rule&, const Stream&) {
    auto* v = c.TopAs<ComplexValue>();
    if (!v) return;
    v->text = c.token;
    // A pointer stays a pointer and only gains the name; otherwise the value becomes a token.
    if (v->kind != ValueKind::Pointer) v->kind = ValueKind::Token;
}
void ComplexSelector(Ctx& c, const Rule&, const Stream&) {
    auto* v = c.TopAs<ComplexValue>();
    if (!v) return;
    v->text = c.token;
    // As with names, a pointer keeps its kind while taking the selector's text.
    if (v->kind != ValueKind::Pointer) v->kind = ValueKind::Selector;
}
void ComplexIndex(Ctx& c, const Rule&, const Stream&) {
    // The index is the statement most recently wrapped.
    if (auto* v = c.TopAs<ComplexValue>()) v->index = std::move(c.statement);
}
void NewLValue(Ctx& c, const Rule&, const Stream& s) {
    c.Create<LValue>(At(s))->name = c.token;
}
void LValueIndex(Ctx& c, const Rule&, const Stream&) {
    if (auto* lv = c.TopAs<LValue>()) lv->index = std::move(c.statement);
}

// ---------------------------------------------------------------- sends

void NewSendKeyword(Ctx& c, const Rule&, const Stream& s) {
    c.Create<SendCall>(At(s));
}
void SendObjectVariable(Ctx& c, const Rule&, const Stream&) {
    auto* send = c.ParentAs<SendCall>();
    // The `LValue` in the top slot becomes the send's object only when the send is directly
    // beneath it.
    if (!send || !c.TopAs<LValue>()) return;
    send->objectVariable.reset(static_cast<LValue*>(c.Take().release()));
}
void SendObjectExpression(Ctx& c, const Rule&, const Stream&) {
    // Unlike `SendObjectVariable`, this reads the object from `c.statement` with the send itself
    // in the top slot.
    if (auto* send = c.TopAs<SendCall>()) send->objectExpression = std::move(c.statement);
}
void NewSendNamed(Ctx& c, const Rule&, const Stream& s) {
    c.Create<SendCall>(At(s))->objectName = c.token;
}
void AddSendParam(Ctx& c, const Rule&, const Stream&) {
    auto* send = c.ParentAs<SendCall>();
    // The parameter moves into the send only when a `SendParam` is on top and a send is beneath
    // it.
    if (!send || !c.TopAs<SendParam>()) return;
    send->params.emplace_back(static_cast<SendParam*>(c.Take().release()));
}
void NewSendParam(Ctx& c, const Rule&, const Stream& s) {
    c.Create<SendParam>(At(s))->selector = c.token;
}
void SendParamCall(Ctx& c, const Rule&, const Stream&) {
    if (auto* p = c.TopAs<SendParam>()) p->methodCall = true;
}
void SendRest(Ctx& c, const Rule&, const Stream&) {
    auto* send = c.ParentAs<SendCall>();
    // The rest statement attaches to the send beneath it, taken from the top slot.
    if (!send || !c.TopAs<RestStatement>()) return;
    send->rest.reset(static_cast<RestStatement*>(c.Take().release()));
}
void AddBareSelector(Ctx& c, const Rule&, const Stream& s) {
    // A bare selector becomes a `SendParam` with no arguments, added straight to the send on top
    // without passing through a slot.
    auto* send = c.TopAs<SendCall>();
    if (!send) return;
    auto p = std::make_unique<SendParam>();
    p->start = p->end = At(s);
    p->selector = c.token;
    send->params.push_back(std::move(p));
}

// ---------------------------------------------------------------- conditions

void NewCondition(Ctx& c, const Rule&, const Stream& s) {
    c.Create<Condition>(At(s));
}
void ConditionAnd(Ctx& c, const Rule&, const Stream&) {
    // True records and, false records or; `connectives[i]` joins terms i and i+1.
    if (auto* cond = c.TopAs<Condition>()) cond->connectives.push_back(true);
}
void ConditionOr(Ctx& c, const Rule&, const Stream&) {
    if (auto* cond = c.TopAs<Condition>()) cond->connectives.push_back(false);
}
void AddTerm(Ctx& c, const Rule&, const Stream&) {
    // An empty `c.statement` adds no term, which leaves the connective before it unmatched for
    // `DropConnective`.
    if (auto* cond = c.TopAs<Condition>(); cond && c.statement) {
        cond->terms.push_back(std::move(c.statement));
    }
}
void AddGroup(Ctx& c, const Rule&, const Stream&) {
    auto* outer = c.ParentAs<Condition>();
    auto* inner = c.TopAs<Condition>();
    if (!outer || !inner) return;
    // In this case the inner Condition is not taken and stays in the top slot.
    if (inner->terms.size() == 1) {
        // A group of one term groups nothing: keep the term itself.
        outer->terms.push_back(std::move(inner->terms.front()));
        return;
    }
    // A group of several terms becomes one statement over the inner condition, spanning its start
    // and end.
    auto st = std::make_unique<Statement>();
    st->start = inner->start;
    st->end = inner->end;
    st->node = c.Take();
    outer->terms.push_back(std::move(st));
}
void DropConnective(Ctx& c, const Rule&, const Stream&) {
    // A connective whose term then failed to match is taken back with it.
    auto* cond = c.TopAs<Condition>();
    // A connective with no term after it has a count at least the term count: with terms [a] and
    // connectives [and], a failed second term leaves [a] and [].
    if (cond && !cond->connectives.empty() && cond->connectives.size() >= cond->terms.size()) {
        cond->connectives.pop_back();
    }
}
void SetCondition(Ctx& c, const Rule&, const Stream&) {
    SyntaxNode* parent = c.Parent();
    if (!parent || !c.TopAs<Condition>()) return;
    std::unique_ptr<Condition> cond(static_cast<Condition*>(c.Take().release()));
    // For any parent other than these four kinds the taken condition is discarded.
    switch (parent->Kind()) {
        case NodeKind::IfStatement:
            static_cast<IfStatement*>(parent)->condition = std::move(cond);
            break;
        case NodeKind::WhileLoop:
            static_cast<WhileLoop*>(parent)->condition = std::move(cond);
            break;
        case NodeKind::DoLoop:
            static_cast<DoLoop*>(parent)->condition = std::move(cond);
            break;
        case NodeKind::ForLoop:
            static_cast<ForLoop*>(parent)->condition = std::move(cond);
            break;
        default:
            break;
    }
}
void SetForInitialiser(Ctx& c, const Rule&, const Stream&) {
    auto* f = c.ParentAs<ForLoop>();
    // The initialiser and the looper have the same shape, so the grammar's choice of action alone
    // decides which field a code block fills.
    if (!f || !c.TopAs<CodeBlock>()) return;
    f->initialiser.reset(static_cast<CodeBlock*>(c.Take().release()));
}
void SetForLooper(Ctx& c, const Rule&, const Stream&) {
    auto* f = c.ParentAs<ForLoop>();
    if (!f || !c.TopAs<CodeBlock>()) return;
    f->looper.reset(static_cast<CodeBlock*>(c.Take().release()));
}

}  // namespace wf::actions
