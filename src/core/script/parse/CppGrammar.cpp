// The C++-syntax grammar of scripts (.scp).
//
// Declarations build the same tree as the Lisp syntax. Statements and expressions build it
// too, with the usual C precedence levels, so that a converted script reads back: `if`,
// `else`, `while`, `do`, `for`, `switch` with `case` and `default`, `return` and `break` are
// statements; `a && b || c` is one condition whose `and` binds tighter, and a parenthesised
// group is a nested condition; `obj.sel(args).sel2()` is one send of two selectors; `!=`,
// `!`, `~` and unary `-` are stored as the operators `<>`, `not`, `bnot` and `neg`. Longer
// operators are tried before their prefixes (`<=` before `<`, `--` before `-`). Parameters
// may be separated by commas, an array size may be written `name[4]` as well as `name 4`,
// and a script variable takes several initial values in parentheses.
//
// A statement that has no expression form (`if`, `while`, `switch`, `return` ...) stands as a
// value in a statement expression `({ statement; ... })`: its value is that of its last
// statement, as everywhere else in the language. One statement is that statement itself, so
// the tree is the one the Lisp syntax builds for the same value.

#include "core/script/parse/AsmGrammar.h"
#include "core/script/parse/Grammar.h"
#include "core/script/parse/GrammarActions.h"

namespace wf {
namespace {

using namespace actions;
using K = ScriptKeyword;

// ---- expression results: each expression leaves its Statement in the statement register ----

StatementPtr Wrap(NodePtr node) {
    auto st = std::make_unique<Statement>();
    if (node) st->start = st->end = node->start;
    st->node = std::move(node);
    return st;
}

// The register's statement into the top slot (to be extended by the operators of a level).
void StashLeft(Ctx& c, const Rule&, const Stream&) {
    c.Put(std::move(c.statement));
}

// The top slot back into the register, wrapping an operation built there.
void Unstash(Ctx& c, const Rule&, const Stream&) {
    NodePtr n = c.Take();
    if (!n) return;
    if (n->Kind() == NodeKind::Statement) {
        c.statement.reset(static_cast<Statement*>(n.release()));
    } else {
        c.statement = Wrap(std::move(n));
    }
}

// The held node of the register into the top slot (a statement rule wraps it again).
void PutStatementNode(Ctx& c, const Rule&, const Stream&) {
    if (c.statement) c.Put(std::move(c.statement->node));
    c.statement.reset();
}

// A parenthesised expression: a plain name keeps its parentheses as a one-statement block,
// so that `(obj).sel` stays a send to an expression.
void PutParenthesised(Ctx& c, const Rule&, const Stream& s) {
    if (!c.statement) return;
    NodePtr n = std::move(c.statement->node);
    if (n && n->Kind() == NodeKind::ComplexValue) {
        auto block = std::make_unique<CodeBlock>();
        block->start = block->end = n->start;
        block->statements.push_back(Wrap(std::move(n)));
        n = std::move(block);
    }
    c.Put(std::move(n));
    c.statement.reset();
}

std::string StoredOperator(const std::string& op) {
    if (op == "!=") return "<>";
    return op;
}

void BeginBinary(Ctx& c, const Rule& rule, const Stream& s) {
    auto b = std::make_unique<BinaryOperation>();
    b->start = b->end = s.Position();
    b->op = StoredOperator(rule.text);
    NodePtr left = c.Take();
    if (left && left->Kind() == NodeKind::Statement) {
        b->left.reset(static_cast<Statement*>(left.release()));
    } else {
        b->left = Wrap(std::move(left));
    }
    c.Put(std::move(b));
}
void FinishBinary(Ctx& c, const Rule&, const Stream&) {
    if (auto* b = c.TopAs<BinaryOperation>()) b->right = std::move(c.statement);
}
void UndoBinary(Ctx& c, const Rule&, const Stream&) {
    auto* b = c.TopAs<BinaryOperation>();
    if (!b || b->right) return;
    StatementPtr left = std::move(b->left);
    c.Put(std::move(left));
}

// Connectives: the operands of one level of && and || form one condition.
void BeginConnective(Ctx& c, const Rule& rule, const Stream& s) {
    const bool isAnd = rule.text == "&&";
    if (auto* cond = c.TopAs<Condition>()) {
        cond->connectives.push_back(isAnd);
        return;
    }
    auto cond = std::make_unique<Condition>();
    cond->start = cond->end = s.Position();
    NodePtr left = c.Take();
    if (left && left->Kind() == NodeKind::Statement) {
        cond->terms.emplace_back(static_cast<Statement*>(left.release()));
    } else {
        cond->terms.push_back(Wrap(std::move(left)));
    }
    cond->connectives.push_back(isAnd);
    c.Put(std::move(cond));
}
void FinishConnective(Ctx& c, const Rule&, const Stream&) {
    if (auto* cond = c.TopAs<Condition>()) cond->terms.push_back(std::move(c.statement));
}
void UndoConnective(Ctx& c, const Rule&, const Stream&) {
    auto* cond = c.TopAs<Condition>();
    if (!cond || cond->connectives.size() < cond->terms.size()) return;
    cond->connectives.pop_back();
    if (cond->terms.size() == 1) {
        StatementPtr only = std::move(cond->terms.front());
        c.Put(std::move(only));
    }
}

void NewUnaryMapped(Ctx& c, const Rule& rule, const Stream& s) {
    std::string op = rule.text;
    if (op == "!") op = "not";
    if (op == "~") op = "bnot";
    if (op == "-") op = "neg";
    c.Create<UnaryOperation>(s.Position())->op = op;
}

// The assigned variable in the top slot becomes an assignment in the slot below (made only
// once a variable was read, since most expressions are not assignments).
void AssignmentFromVariable(Ctx& c, const Rule&, const Stream&) {
    auto* lv = c.TopAs<LValue>();
    if (!lv) return;
    auto a = std::make_unique<AssignmentExpression>();
    a->start = a->end = lv->start;
    a->variable.name = std::move(lv->name);
    a->variable.index = std::move(lv->index);
    a->variable.start = lv->start;
    a->variable.end = lv->end;
    c.PutParent(std::move(a));
}
void AssignmentOperator(Ctx& c, const Rule& rule, const Stream&) {
    if (auto* a = c.TopAs<AssignmentExpression>()) a->op = rule.text;
}

// Assignment to a property: `obj.sel = value` is the send `obj.sel(value)`, and a compound
// operator sends the operation on the property read again, `obj.sel += 2` being
// `obj.sel(obj.sel + 2)`. Reading again sends to the object twice, so a compound assignment
// takes a property of a named object only.
bool EndsInProperty(const ParseContext& c) {
    const auto* send = c.TopAs<SendCall>();
    if (!send || send->params.empty()) return false;
    const SendParam& p = *send->params.back();
    return !p.methodCall && p.arguments.empty();
}
void PropertyOperator(Ctx& c, const Rule& rule, const Stream& s) {
    auto* send = c.TopAs<SendCall>();
    if (!send || send->params.empty()) return;
    SendParam& p = *send->params.back();
    p.methodCall = true;
    if (rule.text == "=") return;
    const auto at = MakePosition(
        static_cast<std::uint32_t>(s.Line()),
        static_cast<std::uint32_t>(s.Column()) - static_cast<std::uint32_t>(rule.text.size()));
    if (send->params.size() != 1 || send->objectName.empty()) {
        c.RecordStickyError(kCompoundPropertyMessage, at);
        return;
    }
    auto read = std::make_unique<SendCall>();
    read->start = read->end = send->start;
    read->objectName = send->objectName;
    auto selector = std::make_unique<SendParam>();
    selector->start = selector->end = p.start;
    selector->selector = p.selector;
    read->params.push_back(std::move(selector));
    auto op = std::make_unique<BinaryOperation>();
    op->start = op->end = at;
    op->op = rule.text.substr(0, rule.text.size() - 1);
    op->left = Wrap(std::move(read));
    p.arguments.push_back(Wrap(std::move(op)));
}
// An assignment whose value did not follow: the property is read, not assigned.
void UndoProperty(Ctx& c, const Rule&, const Stream&) {
    if (auto* send = c.TopAs<SendCall>(); send && !send->params.empty()) {
        send->params.back()->methodCall = false;
        send->params.back()->arguments.clear();
    }
}
void PropertyValue(Ctx& c, const Rule&, const Stream&) {
    auto* send = c.TopAs<SendCall>();
    if (!send || send->params.empty() || !c.statement) return;
    SendParam& p = *send->params.back();
    if (!p.arguments.empty() && p.arguments.back()->node &&
        p.arguments.back()->node->Kind() == NodeKind::BinaryOperation) {
        auto* op = static_cast<BinaryOperation*>(p.arguments.back()->node.get());
        if (!op->right) {
            op->right = std::move(c.statement);
            return;
        }
    }
    p.arguments.push_back(std::move(c.statement));
}

// Expression lists: one expression stands for itself, several make a block.
void StartList(Ctx& c, const Rule&, const Stream& s) {
    c.Create<CodeBlock>(s.Position())->statements.push_back(std::move(c.statement));
}
void AddToList(Ctx& c, const Rule&, const Stream&) {
    if (auto* b = c.TopAs<CodeBlock>()) b->statements.push_back(std::move(c.statement));
}
void EndList(Ctx& c, const Rule&, const Stream&) {
    auto* b = c.TopAs<CodeBlock>();
    if (!b) return;
    if (b->statements.size() == 1) {
        c.statement = std::move(b->statements.front());
    } else {
        c.statement = Wrap(c.Take());
    }
}

// A selector after `.`: the first turns the target in the top slot into a send.
void BeginSelector(Ctx& c, const Rule&, const Stream& s) {
    auto* send = c.TopAs<SendCall>();
    if (!send) {
        auto call = std::make_unique<SendCall>();
        call->start = call->end = s.Position();
        NodePtr target = c.Take();
        StatementPtr st;
        if (target && target->Kind() == NodeKind::Statement) {
            st.reset(static_cast<Statement*>(target.release()));
        } else {
            st = Wrap(std::move(target));
        }
        auto* value = st && st->node && st->node->Kind() == NodeKind::ComplexValue
                          ? static_cast<ComplexValue*>(st->node.get())
                          : nullptr;
        if (value && value->kind == ValueKind::Token && !value->index) {
            call->objectName = value->text;
        } else if (value && value->kind == ValueKind::Token) {
            auto lv = std::make_unique<LValue>();
            lv->start = lv->end = value->start;
            lv->name = value->text;
            lv->index = std::move(value->index);
            call->objectVariable = std::move(lv);
        } else {
            call->objectExpression = std::move(st);
        }
        send = call.get();
        c.Put(std::move(call));
    }
    auto p = std::make_unique<SendParam>();
    p->start = p->end = s.Position();
    p->selector = c.token;
    send->params.push_back(std::move(p));
}
void SelectorCall(Ctx& c, const Rule&, const Stream&) {
    if (auto* send = c.TopAs<SendCall>(); send && !send->params.empty()) {
        send->params.back()->methodCall = true;
    }
}
void ClearSelectorArguments(Ctx& c, const Rule&, const Stream&) {
    // An argument list that did not close leaves the selector as it was.
    if (auto* send = c.TopAs<SendCall>(); send && !send->params.empty()) {
        send->params.back()->arguments.clear();
        send->params.back()->methodCall = false;
    }
}
void SelectorArgument(Ctx& c, const Rule&, const Stream&) {
    if (auto* send = c.TopAs<SendCall>(); send && !send->params.empty() && c.statement) {
        send->params.back()->arguments.push_back(std::move(c.statement));
    }
}

// A statement expression of one statement is that statement; of none or several, a block.
void FinishStatementExpression(Ctx& c, const Rule&, const Stream&) {
    auto* block = c.TopAs<CodeBlock>();
    if (!block || block->statements.size() != 1) return;
    StatementPtr only = std::move(block->statements.front());
    c.Take();
    c.Put(std::move(only->node));
}

// The condition of the statement in the top slot from the expression in the register.
void SetConditionFromExpression(Ctx& c, const Rule&, const Stream&) {
    SyntaxNode* top = c.Top();
    if (!top || !c.statement) return;
    std::unique_ptr<Condition> cond;
    if (c.statement->node && c.statement->node->Kind() == NodeKind::Condition) {
        cond.reset(static_cast<Condition*>(c.statement->node.release()));
    } else {
        cond = std::make_unique<Condition>();
        cond->start = cond->end = c.statement->start;
        cond->terms.push_back(std::move(c.statement));
    }
    c.statement.reset();
    switch (top->Kind()) {
        case NodeKind::IfStatement:
            static_cast<IfStatement*>(top)->condition = std::move(cond);
            break;
        case NodeKind::WhileLoop:
            static_cast<WhileLoop*>(top)->condition = std::move(cond);
            break;
        case NodeKind::DoLoop:
            static_cast<DoLoop*>(top)->condition = std::move(cond);
            break;
        case NodeKind::ForLoop:
            static_cast<ForLoop*>(top)->condition = std::move(cond);
            break;
        default:
            break;
    }
}

void BuildCpp(Grammar& g) {
    RuleSet& r = g.rules;
    using R = RuleSet::R;

    ParseRule* statement = r.Named();
    ParseRule* assignExpr = r.Named();
    ParseRule* exprList = r.Named();
    ParseRule* unary = r.Named();

    R name = r.Alt({r.Ident(), r.Braces()});
    R value = r.Alt({r.Act(r.Int(), ValueNumber), r.Act(r.Ident(), ValueToken)});
    R propvalue = r.Alt({r.Act(r.Int(), ValueNumberKeepFlags), r.Act(r.Str(), ValueString),
                         r.Act(r.SaidStr(), ValueSaid), r.Act(r.Ident(), ValueToken)});
    R vardecl = r.Seq({r.Act(r.Ident(), VariableName),
                       r.Opt(r.Alt({r.Seq({r.Lit("["), r.Act(r.Int(), VariableSize), r.Lit("]")}),
                                    r.Act(r.Int(), VariableSize)}))});

    // ---- top level ----
    R include = r.Seq({r.Kw(K::Include), r.Act(r.Str(), AddInclude), r.LitE(";")});
    R use = r.Seq({r.Kw(K::Use), r.Act(r.Str(), AddUse), r.LitE(";")});
    R define = r.Act(r.Seq({r.Act(r.Kw(K::Define), NewDefine),
                            r.Act(r.Ident(), DefineLabel, "Expected define label."),
                            r.Act(r.Int(), DefineValue, "Expected integer value."), r.LitE(";")}),
                     FinishDefine);
    R scriptNumber = r.Seq({r.Kw(K::Script), r.Act(value, ScriptNumber), r.LitE(";")});
    R synonym = r.Seq({r.Kw(K::Synonym), r.Act(r.SaidStr(), NewSynonym, "Expected said string."),
                       r.LitE("="), r.Act(r.SaidStr(), SynonymReplacement, "Expected said string."),
                       r.LitE(";")});
    const char* kLocalInit =
        "Script variables can only be initialized with numbers, strings or said strings.";
    R localValue = r.Act(r.Alt({value, r.Act(r.Str(), ValueString), r.Act(r.SaidStr(), ValueSaid)}),
                         ScriptVariableValue, kLocalInit);
    R local = r.Act(
        r.Seq({r.Kw(K::Var), r.Act(vardecl, NewScriptVariable, "Expected variable declaration."),
               r.Opt(r.Seq({r.LitE("="),
                            r.Alt({localValue, r.Seq({r.Lit("("), r.List(localValue, r.Lit(",")),
                                                      r.Lit(")")})})})),
               r.LitE(";")}),
        FinishScriptVariable);
    R stringForm =
        r.Seq({r.Kw(K::String), vardecl, r.Lit("="), r.Alt({value, r.Str()}), r.LitE(";")});

    // Temporaries name at least one variable, so that a statement `var;` stays a statement.
    R temps = r.Seq(
        {r.Kw(K::Var), r.Peek(r.Ident()),
         r.List(r.Rep(r.Act(
                    r.Seq({r.Act(vardecl, TempZero),
                           r.Opt(r.Seq({r.Lit("="), r.Err(value, "Expected integer value.")}))}),
                    AddTemp)),
                r.Lit(",")),
         r.LitE(";")});
    R params = r.Rep(r.Seq({r.Act(r.Ident(), FunctionParameter), r.Opt(r.Lit(","))}));
    R functionBody =
        r.Seq({r.LitE("{"), r.Rep(temps), r.Rep(r.Act(statement, AddFunctionStatement)),
               r.Act(r.LitE("}"), FunctionEnd)});
    R method = r.Seq({r.Act(r.Empty(), NewMethod),
                      r.Act(r.Ident(), FunctionName, "Expected function name."), r.LitE("("),
                      params, r.LitE(")"), functionBody});
    R property = r.Seq(
        {r.Act(name, NewProperty), r.LitE("="), r.Act(propvalue, PropertyValueSet), r.LitE(";")});
    R classMembers = r.Seq({r.LitE("{"), r.Rep(property),
                            r.Rep(r.Act(method, FinishMethod, "Expected method declaration.")),
                            r.Act(r.Lit("}"), ClassEnd)});
    R isPublic = r.Opt(r.Act(r.Kw(K::Public), ClassPublic));
    R instance =
        r.Act(r.Seq({r.Act(r.Kw(K::Instance), NewInstance), isPublic, r.Act(name, ClassName),
                     r.LitE(":"), r.Act(r.Ident(), ClassSuper), classMembers}),
              FinishClass);
    R classForm =
        r.Act(r.Seq({r.Act(r.Kw(K::Class), NewClass), isPublic, r.Act(name, ClassName),
                     r.Opt(r.Seq({r.LitE(":"), r.Act(r.Ident(), ClassSuper)})), classMembers}),
              FinishClass);
    R procedure = r.Act(
        r.Seq({r.Act(r.Empty(), NewProcedure), r.Opt(r.Act(r.Kw(K::Public), ProcedurePublic)),
               r.Act(r.Ident(), FunctionName, "Expected function name."), r.Lit("("), params,
               r.LitE(")"),
               r.Opt(r.Seq({r.Lit(":"), r.Act(r.Ident(), ProcedureClass, "Expected class name.")})),
               functionBody}),
        FinishProcedure);

    R forms = r.Err(r.Alt({include, use, define, scriptNumber, synonym, local, stringForm, instance,
                           classForm, procedure}),
                    "Expected keyword.");
    g.script = r.Rep(forms);
    g.header = r.Rep(r.Err(r.Alt({include, define}), "Expected keyword."));

    // ---- expressions ----
    R args = r.Rep(r.Seq({r.Act(assignExpr, AddToBody), r.Opt(r.Lit(","))}));
    R selectorArgs = r.Rep(r.Seq({r.Act(assignExpr, SelectorArgument), r.Opt(r.Lit(","))}));
    R primary = r.Scope(r.Act(
        r.Alt(
            {r.Seq({r.Act(r.CallName(), NewCall), args, r.LitE(")")}),
             r.Seq({r.Act(r.Kw(K::Rest), NewRest), r.Act(r.Ident(), RestName)}),
             r.Seq(
                 {r.Act(r.Empty(), NewComplexValue),
                  r.Alt({r.Act(r.Int(), ComplexNumber), r.Act(r.Str(), ComplexString),
                         r.Act(r.SaidStr(), ComplexSaid),
                         r.Seq({r.Opt(r.Act(r.Lit("@"), ComplexPointer)), r.Act(name, ComplexName),
                                r.Opt(r.Seq(
                                    {r.Lit("["), r.Act(exprList, ComplexIndex), r.LitE("]")}))}),
                         r.Seq({r.Lit("#"), r.Act(name, ComplexSelector)})})}),
             r.Seq({r.Lit("("), r.Act(r.Lit("{"), NewCodeBlock), r.Rep(r.Act(statement, AddToBody)),
                    r.Act(r.Seq({r.Lit("}"), r.LitE(")")}), FinishStatementExpression)}),
             r.Seq({r.Lit("("), r.Act(exprList, PutParenthesised), r.LitE(")")})}),
        WrapStatement));
    R selector =
        r.Seq({r.Lit("."), r.Act(name, BeginSelector),
               r.Opt(r.OnFail(r.Seq({r.Act(r.Lit("("), SelectorCall), selectorArgs, r.LitE(")")}),
                              ClearSelectorArguments))});
    R postfix = r.Scope(r.Act(r.Seq({r.Act(primary, StashLeft), r.Rep(selector)}), Unstash));

    // Assignment to a property (`gEgo.x = 160`) is read on the send that starts an expression:
    // the send is read once, and the operator after it decides.
    auto propertyOp = [&](const char* text) { return r.Act(r.Op(text), PropertyOperator); };
    R propertyOps = r.Alt({propertyOp("+="), propertyOp("-="), propertyOp("*="), propertyOp("/="),
                           propertyOp("%="), propertyOp("&="), propertyOp("|="), propertyOp("^="),
                           propertyOp(">>="), propertyOp("<<="),
                           r.Seq({propertyOp("="), r.NotPeek(r.Lit("="))})});
    R propertyAssignment =
        r.Seq({r.When(EndsInProperty),
               r.OnFail(r.Seq({propertyOps, r.Act(assignExpr, PropertyValue)}), UndoProperty)});
    R postfixOrAssignment = r.Scope(r.Act(
        r.Seq({r.Act(primary, StashLeft), r.Rep(selector), r.Opt(propertyAssignment)}), Unstash));

    R unaryOp = r.Alt({r.Act(r.Op("++"), NewUnaryMapped), r.Act(r.Op("--"), NewUnaryMapped),
                       r.Act(r.Kw("!"), NewUnaryMapped), r.Act(r.Kw("~"), NewUnaryMapped),
                       r.Act(r.Kw("-"), NewUnaryMapped)});
    R withOperator = r.Scope(r.Act(r.Seq({unaryOp, r.Act(unary, UnaryOperand)}), WrapStatement));
    r.Define(unary, r.Alt({withOperator, postfix}));

    // The binary levels, from the tightest: each is an operand { operator operand }, left to
    // right. `all` reads any operand; `first` reads the first of an expression, the only one
    // whose send may be assigned to.
    struct Level {
        R all;
        R first;
    };
    auto level = [&](Level below, R ops) {
        R step = r.Seq({ops, r.OnFail(r.Act(below.all, FinishBinary), UndoBinary)});
        auto chain = [&](R operand) {
            return r.Scope(r.Act(r.Seq({r.Act(operand, StashLeft), r.Rep(step)}), Unstash));
        };
        return Level{chain(below.all), chain(below.first)};
    };
    auto op = [&](const char* text) { return r.Act(r.Op(text), BeginBinary); };
    auto kwOp = [&](const char* text) { return r.Act(r.Kw(text), BeginBinary); };

    const Level operand{unary, r.Alt({withOperator, postfixOrAssignment})};
    Level multiplicative = level(operand, r.Alt({op("*"), op("/"), op("%")}));
    Level additive = level(multiplicative, r.Alt({op("+"), op("-")}));
    Level shift = level(additive, r.Alt({op("<<"), op(">>")}));
    Level relational = level(shift, r.Alt({kwOp(">=u"), kwOp(">u"), kwOp("<=u"), kwOp("<u"),
                                           op("<="), op(">="), op("<"), op(">")}));
    Level equality = level(relational, r.Alt({op("=="), op("!=")}));
    Level bitAnd = level(equality, r.Alt({op("&")}));
    Level bitXor = level(bitAnd, r.Alt({op("^")}));
    Level bitOr = level(bitXor, r.Alt({op("|")}));
    R connective = r.Alt({r.Act(r.Kw("&&"), BeginConnective), r.Act(r.Kw("||"), BeginConnective)});
    R logical =
        r.Scope(r.Act(r.Seq({r.Act(bitOr.first, StashLeft),
                             r.Rep(r.Seq({connective, r.OnFail(r.Act(bitOr.all, FinishConnective),
                                                               UndoConnective)}))}),
                      Unstash));

    R lvalue = r.Seq({r.Act(name, NewLValue),
                      r.Opt(r.Seq({r.Lit("["), r.Act(exprList, LValueIndex), r.LitE("]")}))});
    auto assignOp = [&](const char* text) { return r.Act(r.Op(text), AssignmentOperator); };
    R assignOps =
        r.Alt({assignOp("+="), assignOp("-="), assignOp("*="), assignOp("/="), assignOp("%="),
               assignOp("&="), assignOp("|="), assignOp("^="), assignOp(">>="), assignOp("<<="),
               r.Seq({assignOp("="), r.NotPeek(r.Lit("="))})});
    R assignment = r.Scope(r.Act(r.Seq({r.Scope(r.Act(lvalue, AssignmentFromVariable)), assignOps,
                                        r.Act(assignExpr, AssignmentValue)}),
                                 WrapStatement));
    r.Define(assignExpr, r.Alt({assignment, logical}));
    r.Define(exprList,
             r.Scope(r.Act(r.Seq({r.Act(assignExpr, StartList),
                                  r.Rep(r.Seq({r.LitE(","), r.Act(assignExpr, AddToList)}))}),
                           EndList)));

    // ---- statements ----
    R stmtToBody = r.Act(statement, AddToBody);
    R body = r.Seq({r.LitE("{"), r.Rep(stmtToBody), r.LitE("}")});
    R condition = r.Act(assignExpr, SetConditionFromExpression);
    R block = r.Seq({r.Act(r.Lit("{"), NewCodeBlock), r.Rep(stmtToBody), r.LitE("}")});
    R ifStatement = r.Seq({r.Act(r.Kw(K::If), NewIf), r.LitE("("), condition, r.LitE(")"), body});
    R elseStatement = r.Seq({r.Act(r.Kw(K::Else), NewElse), body});
    R whileLoop =
        r.Seq({r.Act(r.Kw(K::While), NewWhile), r.LitE("("), condition, r.LitE(")"), body});
    R doLoop = r.Seq({r.Act(r.Kw(K::Do), NewDo), body, r.KwE(K::While), r.LitE("("), condition,
                      r.LitE(")"), r.LitE(";")});
    R forPart = r.Seq(
        {r.Act(r.Empty(), NewCodeBlock), r.Opt(r.List(r.Act(assignExpr, AddToBody), r.Lit(",")))});
    R forLoop = r.Seq({r.Act(r.Kw(K::For), NewFor), r.LitE("("),
                       r.Scope(r.Act(forPart, SetForInitialiser)), r.LitE(";"), condition,
                       r.LitE(";"), r.Scope(r.Act(forPart, SetForLooper)), r.LitE(")"), body});
    R caseForm =
        r.Seq({r.Act(r.Empty(), NewCase),
               r.Alt({r.Seq({r.Act(r.Kw(K::Default), CaseDefault), r.LitE(":")}),
                      r.Seq({r.Kw(K::Case), r.Act(exprList, CaseValue, "Expected case argument."),
                             r.LitE(":")})}),
               r.Rep(stmtToBody)});
    R switchStatement =
        r.Seq({r.Act(r.Kw(K::Switch), NewSwitch), r.LitE("("), r.Act(exprList, SwitchValue),
               r.LitE(")"), r.LitE("{"), r.Rep(r.Scope(r.Act(caseForm, AddCase))), r.LitE("}")});
    R returnStatement = r.Seq(
        {r.Act(r.Kw(K::Return), NewReturn), r.Opt(r.Act(exprList, ReturnValue)), r.LitE(";")});
    R breakStatement = r.Seq({r.Act(r.Kw(K::Break), NewBreak), r.LitE(";")});
    R emptyStatement = r.Act(r.Lit(";"), NewCodeBlock);
    R expressionStatement = r.Seq({r.Act(exprList, PutStatementNode), r.LitE(";")});
    R asmBlock = r.Seq({r.Act(r.Kw("asm"), NewAsmBlock), r.LitE("{"), AsmLines(r), r.LitE("}")});
    r.Define(statement, r.Scope(r.Act(r.Alt({asmBlock, block, ifStatement, elseStatement, whileLoop,
                                             doLoop, forLoop, switchStatement, returnStatement,
                                             breakStatement, emptyStatement, expressionStatement}),
                                      WrapStatement)));
}

}  // namespace

const Grammar& CppGrammar() {
    // Built once, on first use; C++ guarantees one thread builds while others wait.
    static const Grammar* const grammar = [] {
        auto* g = new Grammar;
        BuildCpp(*g);
        return g;
    }();
    return *grammar;
}

}  // namespace wf
