// The Lisp-syntax grammar of scripts (.sc) and headers (.sh).
//
// Two rules read differently from a plain ordered-choice reading of the language, so that
// the tree says what an author reads and source output reads back the same:
// - A selector's argument list and a `return`'s value start on the line of the selector or
//   the `return`. A bare `obj: sel` or `return` at the end of a line therefore ends there,
//   and the statement on the next line stays a statement of its own.
// - Parentheses inside a condition group: `((a or b) and c)` keeps `(a or b)` as a nested
//   condition term. A group of one term is that term.

#include "core/script/parse/AsmGrammar.h"
#include "core/script/parse/Grammar.h"
#include "core/script/parse/GrammarActions.h"

namespace wf {
namespace {

using namespace actions;
using K = ScriptKeyword;

void BuildLisp(Grammar& g, bool allowBraces) {
    RuleSet& r = g.rules;
    using R = RuleSet::R;

    ParseRule* statement = r.Named();
    ParseRule* condition = r.Named();
    ParseRule* value = r.Named();
    ParseRule* lvalue = r.Named();

    R name = r.Alt({r.Ident(), r.Braces()});
    R stmtToBody = r.Act(statement, AddToBody);

    // ---- values ----
    if (allowBraces) {
        r.Define(value, r.Alt({r.Act(r.Int(), ValueNumber), r.Act(r.Ident(), ValueToken),
                               r.Act(r.Braces(), ValueToken)}));
    } else {
        r.Define(value, r.Alt({r.Act(r.Int(), ValueNumber), r.Act(r.Ident(), ValueToken)}));
    }
    R propvalue = r.Alt({r.Act(r.Int(), ValueNumberKeepFlags), r.Act(r.Str(), ValueString),
                         r.Act(r.SaidStr(), ValueSaid), r.Act(r.Ident(), ValueToken)});
    R vardecl = r.Seq({r.Act(r.Ident(), VariableName),
                       r.Opt(r.Seq({r.Lit("["), r.Act(r.Int(), VariableSize), r.Lit("]")}))});

    // ---- top-level forms ----
    R include = r.Seq({r.Kw(K::Include), r.Act(r.Str(), AddInclude)});
    R use = r.Seq({r.Kw(K::Use), r.Act(r.Str(), AddUse)});
    R define = r.Act(r.Seq({r.Act(r.Kw(K::Define), NewDefine),
                            r.Act(r.Ident(), DefineLabel, "Expected define label."),
                            r.Act(r.Int(), DefineValue, "Expected integer value.")}),
                     FinishDefine);
    R scriptNumber = r.Seq({r.Kw(K::Script), r.Act(value, ScriptNumber)});
    R synonyms =
        r.Seq({r.Kw(K::Synonyms),
               r.Rep(r.Seq({r.Act(r.SaidStr(), NewSynonym, "Expected said string."), r.LitE("="),
                            r.Act(r.SaidStr(), SynonymReplacement, "Expected said string.")}))});
    const char* kLocalInit =
        "Script variables can only be initialized with numbers, strings or said strings.";
    R localValue = r.Act(r.Alt({value, r.Act(r.Str(), ValueString), r.Act(r.SaidStr(), ValueSaid)}),
                         ScriptVariableValue, kLocalInit);
    R localItem = r.Act(
        r.Seq({r.Act(vardecl, NewScriptVariable, "Expected variable declaration."),
               r.Opt(r.Seq({r.LitE("="), r.Alt({localValue, r.Seq({r.Lit("("), r.Rep(localValue),
                                                                   r.Lit(")")})})}))}),
        FinishScriptVariable);
    R local = r.Seq({r.Kw(K::Local), r.Rep(localItem)});
    R stringBlock =
        r.Seq({r.Kw(K::String),
               r.Rep(r.Seq({vardecl, r.Rep(r.Seq({r.Lit("="), r.Alt({value, r.Str()})}))}))});

    // ---- classes and functions ----
    R temps = r.Seq(
        {r.Lit("("), r.Kw(K::Var),
         r.List(r.Rep(r.Act(
                    r.Seq({r.Act(vardecl, TempZero),
                           r.Opt(r.Seq({r.Lit("="), r.Err(value, "Expected integer value.")}))}),
                    AddTemp)),
                r.Lit(",")),
         r.Lit(")")});
    R functionHead = r.Seq({r.Lit("("), r.Act(r.Ident(), FunctionName, "Expected function name."),
                            r.Rep(r.Act(r.Ident(), FunctionParameter)), r.LitE(")")});
    R functionBody = r.Seq({r.Opt(temps), r.Rep(r.Act(statement, AddFunctionStatement))});
    R methodBody = r.Seq({functionHead, functionBody});
    R procBody = r.Seq(
        {functionHead,
         r.Opt(r.Seq({r.Kw(K::Of), r.Act(r.Ident(), ProcedureClass, "Expected class name.")})),
         functionBody});
    R method = r.Seq({r.Lit("("), r.Act(r.Kw(K::Method), NewMethod), methodBody,
                      r.Act(r.LitE(")"), FunctionEnd)});
    R property = r.Seq({r.Act(name, NewProperty), r.Act(propvalue, PropertyValueSet)});
    R properties = r.Seq({r.Lit("("), r.Kw(K::Properties), r.Rep(property), r.Lit(")")});
    R methods = r.Rep(r.Act(method, FinishMethod, "Expected method declaration."));
    R isPublic = r.Opt(r.Act(r.Kw(K::Public), ClassPublic));
    R classBody = r.Seq({isPublic, r.Act(name, ClassName),
                         r.Opt(r.Seq({r.KwE(K::Of), r.Act(r.Ident(), ClassSuper)})),
                         r.Opt(properties), methods});
    R instanceBody = r.Seq({isPublic, r.Act(name, ClassName), r.KwE(K::Of),
                            r.Act(r.Ident(), ClassSuper), r.Opt(properties), methods});
    R instance = r.Act(
        r.Seq({r.Act(r.Kw(K::Instance), NewInstance), r.Act(instanceBody, ClassEnd)}), FinishClass);
    R classForm =
        r.Act(r.Seq({r.Act(r.Kw(K::Class), NewClass), r.Act(classBody, ClassEnd)}), FinishClass);
    R procedure =
        r.Act(r.Seq({r.Act(r.Kw(K::Procedure), NewProcedure),
                     r.Opt(r.Act(r.Kw(K::Public), ProcedurePublic)), r.Act(procBody, FunctionEnd)}),
              FinishProcedure);

    R form = r.Alt({include, use, define, instance, classForm, procedure, scriptNumber, synonyms,
                    local, stringBlock});
    g.script = r.Rep(r.Seq({r.LitE("("), r.Err(form, "Expected keyword."), r.LitE(")")}));
    g.header = r.Rep(
        r.Seq({r.LitE("("), r.Err(r.Alt({include, define}), "Expected keyword."), r.LitE(")")}));

    // ---- statements ----
    R scopedCondition = r.Scope(r.Act(condition, SetCondition));
    R parenCondition = r.Seq({r.Lit("("), scopedCondition, r.Lit(")")});
    // The forms in parentheses are written without their '(' here: the statement rule
    // matches it once for all of them (no other form starts with one).
    R block = r.Seq({r.Act(r.NoSkip(r.Empty()), NewCodeBlock), r.Rep(stmtToBody), r.LitE(")")});

    R doLoop = r.Seq({r.Act(r.Kw(K::Do), NewDo), r.Rep(stmtToBody), r.Lit(")"), r.KwE(K::While),
                      parenCondition});

    // A selector's argument list starts on the selector's line (see the top of this file).
    R sendParam = r.Seq({r.Act(name, NewSendParam), r.SameLine(), r.Act(r.Lit("("), SendParamCall),
                         r.Rep(stmtToBody), r.Lit(")")});
    R rest = r.Seq({r.Act(r.Kw(K::Rest), NewRest), r.Act(r.Ident(), RestName)});
    R sendByKeyword = r.Seq(
        {r.Act(r.Kw(K::Send), NewSendKeyword),
         r.Alt({r.Scope(r.Act(lvalue, SendObjectVariable)),
                r.Seq({r.Lit("("), r.Act(statement, SendObjectExpression, "Expected send object."),
                       r.Lit(")")})}),
         r.NoSkip(r.Lit(":"))});
    // The send is made at its colon (the name is still the token): most names are not sends.
    R sendByName = r.Seq({name, r.Act(r.NoSkip(r.Lit(":")), NewSendNamed)});
    R send = r.Seq(
        {r.Alt({sendByKeyword, sendByName}),
         r.Rep(r.Alt(
             {r.Scope(r.Act(sendParam, AddSendParam)),
              r.Seq({r.Lit("("), r.Scope(r.Act(r.Seq({sendParam, r.Lit(")")}), AddSendParam))})})),
         r.Opt(r.Alt({r.Scope(r.Act(rest, SendRest)), r.Act(name, AddBareSelector)}))});

    // A return's value starts on the line of the `return`.
    R returnStatement = r.Seq(
        {r.Act(r.Kw(K::Return), NewReturn),
         r.Unskipped(r.Opt(r.Unskipped(r.Seq({r.SameLine(), r.Act(statement, ReturnValue)}))))});

    R forBlock = r.Seq({r.Act(r.Lit("("), NewCodeBlock), r.Rep(stmtToBody), r.LitE(")")});
    R forLoop = r.Seq({r.Act(r.Kw(K::For), NewFor), r.Scope(r.Act(forBlock, SetForInitialiser)),
                       parenCondition, r.Scope(r.Act(forBlock, SetForLooper)), r.Rep(stmtToBody),
                       r.Lit(")")});
    R whileLoop =
        r.Seq({r.Act(r.Kw(K::While), NewWhile), parenCondition, r.Rep(stmtToBody), r.Lit(")")});
    R ifStatement =
        r.Seq({r.Act(r.Kw(K::If), NewIf), parenCondition, r.Rep(stmtToBody), r.Lit(")")});
    R elseStatement = r.Seq({r.Act(r.Kw(K::Else), NewElse), r.Rep(stmtToBody), r.Lit(")")});
    R breakStatement = r.Act(r.Kw(K::Break), NewBreak);
    R caseForm = r.Seq(
        {r.Act(r.Lit("("), NewCase),
         r.Alt({r.Act(r.Kw(K::Default), CaseDefault),
                r.Seq({r.Kw(K::Case), r.Act(statement, CaseValue, "Expected case argument.")})}),
         r.Rep(stmtToBody), r.Lit(")")});
    R switchStatement = r.Seq({r.Act(r.Kw(K::Switch), NewSwitch),
                               r.Act(statement, SwitchValue, "Expected switch argument."),
                               r.Rep(r.Scope(r.Act(caseForm, AddCase))), r.Lit(")")});
    R unary = r.Seq({r.Alt({r.Act(r.Kw(K::Bnot), NewUnary), r.Act(r.Kw(K::Not), NewUnary),
                            r.Act(r.Kw(K::Neg), NewUnary), r.Act(r.Op("++"), NewUnary),
                            r.Act(r.Op("--"), NewUnary)}),
                     r.Act(statement, UnaryOperand, "Expected argument.")});
    R call = r.Seq({r.Act(r.CallName(), NewCall), r.Rep(stmtToBody), r.Lit(")")});

    R selectorLiteral = r.Seq({r.Lit("#"), name});
    R valueExpr =
        r.Seq({r.Act(r.Empty(), NewComplexValue),
               r.Alt({r.Act(r.Int(), ComplexNumber), r.Act(r.Str(), ComplexString),
                      r.Act(r.SaidStr(), ComplexSaid),
                      r.Seq({r.Opt(r.Act(r.Lit("@"), ComplexPointer)), r.Act(name, ComplexName),
                             r.Opt(r.Seq({r.Lit("["),
                                          r.Act(statement, ComplexIndex, "Expected array index."),
                                          r.Lit("]")}))}),
                      r.Act(selectorLiteral, ComplexSelector)})});

    R assignOps = r.Alt({r.Op("+="), r.Op("-="), r.Op("*="), r.Op("/="), r.Op("%="), r.Op("&="),
                         r.Op("|="), r.Op("^="), r.Op(">>="), r.Op("<<="), r.Op("=")});
    R assignment = r.Seq({r.Act(assignOps, NewAssignment),
                          r.Scope(r.Act(lvalue, AssignmentVariable, "Expected variable.")),
                          r.Act(statement, AssignmentValue, "Expected argument.")});
    R binaryOps =
        r.Alt({r.Op(">=u"), r.Op(">="), r.Op(">u"), r.Op(">>"), r.Op(">"),  r.Op("<=u"), r.Op("<="),
               r.Op("<u"),  r.Op("<>"), r.Op("<<"), r.Op("<"),  r.Op("=="), r.Op("+"),   r.Op("-"),
               r.Op("*"),   r.Op("/"),  r.Op("%"),  r.Op("&"),  r.Op("|"),  r.Op("^")});
    R operation =
        r.Seq({r.Act(binaryOps, NewBinary), r.Act(statement, BinaryLeft, "Expected argument."),
               r.OnFail(r.Act(statement, BinaryRight), BinaryRightMissing)});

    r.Define(lvalue,
             r.Seq({r.Act(name, NewLValue),
                    r.Opt(r.Seq({r.Lit("["), r.Act(statement, LValueIndex, "Expected array index."),
                                 r.Lit("]")}))}));

    // ---- conditions ----
    R connective = r.Alt({r.Act(r.Kw(K::And), ConditionAnd), r.Act(r.Kw(K::Or), ConditionOr)});
    // The group is added only once its closing parenthesis is read: a failed group leaves
    // the condition as it was, for the statement alternative to read the text again.
    R group = r.Seq({r.Lit("("), r.Scope(r.Act(r.Seq({condition, r.Lit(")")}), AddGroup))});
    R term = r.OnFail(r.Alt({group, r.Act(statement, AddTerm)}), DropConnective);
    r.Define(condition, r.Seq({r.Act(r.Empty(), NewCondition), r.List(term, connective)}));

    R asmBlock = r.Seq({r.Act(r.Kw("asm"), NewAsmBlock), AsmLines(r), r.LitE(")")});

    r.Define(statement,
             r.Scope(r.Act(
                 r.Alt({r.Seq({r.Lit("("), r.Alt({asmBlock, doLoop, forLoop, whileLoop, ifStatement,
                                                  elseStatement, switchStatement, block})}),
                        send, returnStatement, breakStatement, rest, unary, call, valueExpr,
                        assignment, operation}),
                 WrapStatement)));
}

}  // namespace

const Grammar& LispGrammar(bool allowBraces) {
    // Built once each, on first use; C++ guarantees one thread builds while others wait.
    static const Grammar* const withBraces = [] {
        auto* g = new Grammar;
        BuildLisp(*g, true);
        return g;
    }();
    static const Grammar* const withoutBraces = [] {
        auto* g = new Grammar;
        BuildLisp(*g, false);
        return g;
    }();
    return allowBraces ? *withBraces : *withoutBraces;
}

}  // namespace wf
