#pragma once
// The actions both grammars build the syntax tree with. Each is a ParseAction: called with the
// context, its rule and the stream after its rule matched (or, for the undo actions, failed).

#include "core/script/parse/ParseRule.h"

namespace wf::actions {

using Ctx = ParseContext;
using Rule = ParseRule;
using Stream = SourceStream;

// ---- script-level items ----
void AddInclude(Ctx&, const Rule&, const Stream&);
void AddUse(Ctx&, const Rule&, const Stream&);
void NewDefine(Ctx&, const Rule&, const Stream&);
void DefineLabel(Ctx&, const Rule&, const Stream&);
void DefineValue(Ctx&, const Rule&, const Stream&);
void FinishDefine(Ctx&, const Rule&, const Stream&);
void ScriptNumber(Ctx&, const Rule&, const Stream&);
void NewSynonym(Ctx&, const Rule&, const Stream&);
void SynonymReplacement(Ctx&, const Rule&, const Stream&);
void NewScriptVariable(Ctx&, const Rule&, const Stream&);
void ScriptVariableValue(Ctx&, const Rule&, const Stream&);
void FinishScriptVariable(Ctx&, const Rule&, const Stream&);

// ---- values and declarations ----
void ValueNumber(Ctx&, const Rule&, const Stream&);  ///< hexadecimal flag cleared
void ValueNumberKeepFlags(Ctx&, const Rule&, const Stream&);
void ValueToken(Ctx&, const Rule&, const Stream&);
void ValueString(Ctx&, const Rule&, const Stream&);
void ValueSaid(Ctx&, const Rule&, const Stream&);
void VariableName(Ctx&, const Rule&, const Stream&);
void VariableSize(Ctx&, const Rule&, const Stream&);

// ---- classes and functions ----
void NewInstance(Ctx&, const Rule&, const Stream&);
void NewClass(Ctx&, const Rule&, const Stream&);
void ClassPublic(Ctx&, const Rule&, const Stream&);
void ClassName(Ctx&, const Rule&, const Stream&);
void ClassSuper(Ctx&, const Rule&, const Stream&);
void ClassEnd(Ctx&, const Rule&, const Stream&);
void FinishClass(Ctx&, const Rule&, const Stream&);
void NewProperty(Ctx&, const Rule&, const Stream&);
void PropertyValueSet(Ctx&, const Rule&, const Stream&);
void NewMethod(Ctx&, const Rule&, const Stream&);
void FinishMethod(Ctx&, const Rule&, const Stream&);
void NewProcedure(Ctx&, const Rule&, const Stream&);
void ProcedurePublic(Ctx&, const Rule&, const Stream&);
void ProcedureClass(Ctx&, const Rule&, const Stream&);
void FinishProcedure(Ctx&, const Rule&, const Stream&);
void FunctionName(Ctx&, const Rule&, const Stream&);
void FunctionParameter(Ctx&, const Rule&, const Stream&);
void FunctionEnd(Ctx&, const Rule&, const Stream&);
void TempZero(Ctx&, const Rule&, const Stream&);
void AddTemp(Ctx&, const Rule&, const Stream&);
void AddFunctionStatement(Ctx&, const Rule&, const Stream&);

// ---- statements (the node being built is in the top slot) ----
void WrapStatement(Ctx&, const Rule&, const Stream&);
void AddToBody(Ctx&, const Rule&, const Stream&);  ///< current statement into the top node
void NewDo(Ctx&, const Rule&, const Stream&);
void NewFor(Ctx&, const Rule&, const Stream&);
void NewWhile(Ctx&, const Rule&, const Stream&);
void NewIf(Ctx&, const Rule&, const Stream&);
void NewElse(Ctx&, const Rule&, const Stream&);
void NewBreak(Ctx&, const Rule&, const Stream&);
void NewSwitch(Ctx&, const Rule&, const Stream&);
void SwitchValue(Ctx&, const Rule&, const Stream&);
void AddCase(Ctx&, const Rule&, const Stream&);
void NewCase(Ctx&, const Rule&, const Stream&);
void CaseDefault(Ctx&, const Rule&, const Stream&);
void CaseValue(Ctx&, const Rule&, const Stream&);
void NewRest(Ctx&, const Rule&, const Stream&);
void RestName(Ctx&, const Rule&, const Stream&);
void NewReturn(Ctx&, const Rule&, const Stream&);
void ReturnValue(Ctx&, const Rule&, const Stream&);
void NewUnary(Ctx&, const Rule&, const Stream&);  ///< operator text from the rule
void UnaryOperand(Ctx&, const Rule&, const Stream&);
void NewCall(Ctx&, const Rule&, const Stream&);  ///< named by the token
void NewCodeBlock(Ctx&, const Rule&, const Stream&);
void NewAssignment(Ctx&, const Rule&, const Stream&);  ///< operator from the token
void AssignmentVariable(Ctx&, const Rule&, const Stream&);
void AssignmentValue(Ctx&, const Rule&, const Stream&);
void NewBinary(Ctx&, const Rule&, const Stream&);  ///< operator from the token
void BinaryLeft(Ctx&, const Rule&, const Stream&);
void BinaryRight(Ctx&, const Rule&, const Stream&);
void BinaryRightMissing(Ctx&, const Rule&, const Stream&);  ///< "OP:Expected second argument."

// ---- values in code ----
void NewComplexValue(Ctx&, const Rule&, const Stream&);
void ComplexNumber(Ctx&, const Rule&, const Stream&);
void ComplexString(Ctx&, const Rule&, const Stream&);
void ComplexSaid(Ctx&, const Rule&, const Stream&);
void ComplexPointer(Ctx&, const Rule&, const Stream&);
void ComplexName(Ctx&, const Rule&, const Stream&);
void ComplexSelector(Ctx&, const Rule&, const Stream&);
void ComplexIndex(Ctx&, const Rule&, const Stream&);
void NewLValue(Ctx&, const Rule&, const Stream&);
void LValueIndex(Ctx&, const Rule&, const Stream&);

// ---- sends ----
void NewSendKeyword(Ctx&, const Rule&, const Stream&);
void SendObjectVariable(Ctx&, const Rule&, const Stream&);  ///< LValue from the top slot
void SendObjectExpression(Ctx&, const Rule&, const Stream&);
void NewSendNamed(Ctx&, const Rule&, const Stream&);
void AddSendParam(Ctx&, const Rule&, const Stream&);  ///< SendParam from the top slot
void NewSendParam(Ctx&, const Rule&, const Stream&);
void SendParamCall(Ctx&, const Rule&, const Stream&);
void SendRest(Ctx&, const Rule&, const Stream&);  ///< RestStatement from the top slot
void AddBareSelector(Ctx&, const Rule&, const Stream&);

// ---- conditions ----
void NewCondition(Ctx&, const Rule&, const Stream&);
void ConditionAnd(Ctx&, const Rule&, const Stream&);
void ConditionOr(Ctx&, const Rule&, const Stream&);
void AddTerm(Ctx&, const Rule&, const Stream&);
void AddGroup(Ctx&, const Rule&, const Stream&);  ///< nested Condition from the top slot
void DropConnective(Ctx&, const Rule&, const Stream&);
void SetCondition(Ctx&, const Rule&, const Stream&);  ///< Condition from the top slot
void SetForInitialiser(Ctx&, const Rule&, const Stream&);
void SetForLooper(Ctx&, const Rule&, const Stream&);

}  // namespace wf::actions
