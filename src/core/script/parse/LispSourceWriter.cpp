/*
 * Writes a syntax tree back out as Lisp-syntax source that the Lisp grammar reads back to the same
 * tree. Node is the entry point for every node: it passes a statement through to the node it
 * holds, and it wraps an assignment, binary or unary operation, condition or send in brackets
 * unless inBrackets_ says brackets were already written around it. The Write overloads put each
 * kind's text, and Framed, Open, Close and Inline choose between a statement on its own indented
 * line and one run into its parent's line. A writer that writes brackets itself sets inBrackets_
 * just before the child and clears it after, and Node consumes the flag at the first node that is
 * not a statement. Returns without a value and sends ending in a bare selector set pendingBreak_
 * when inline, so that what follows starts a new line.
 */
#include "core/script/parse/LispSourceWriter.h"

#include <utility>

namespace wf {

// The five kinds that return true are the ones whose own Write puts no brackets around its text,
// so Node must add them; every other kind brackets itself or needs none.
bool LispSourceWriter::NeedsBrackets(const SyntaxNode& n) {
    return VisitNode(n, Overloaded{
                            [](const AssignmentExpression&) { return true; },
                            [](const BinaryOperation&) { return true; },
                            [](const UnaryOperation&) { return true; },
                            [](const Condition&) { return true; },
                            [](const SendCall&) { return true; },
                            [](const SyntaxNode&) { return false; },
                        });
}

void LispSourceWriter::Node(const SyntaxNode& n) {
    // A statement hands the brackets around it on to the node it holds.
    if (n.Kind() == NodeKind::Statement) {
        // The flag is left untouched here, so the one statement of a bracketed block still hands
        // it to the node it holds.
        SourceWalk::Node(n);
        return;
    }
    // The flag is cleared before anything else is written, so only this node sees it and nested
    // operands get their own brackets.
    const bool bracketed = std::exchange(inBrackets_, false);
    if (bracketed || !NeedsBrackets(n)) {
        SourceWalk::Node(n);
        return;
    }
    // For example, a binary operation with op "+" and operands a and 1 comes out as "(+ a 1)"
    // here, but only as "+ a 1" when it is the sole statement of a block that already wrote "(".
    Framed([&] {
        Inline([&] {
            Put("(");
            SourceWalk::Node(n);
            Put(")");
        });
    });
}

void LispSourceWriter::Write(const PropertyValue& v) {
    Value(v);
}

void LispSourceWriter::Write(const ComplexValue& v) {
    Framed([&] {
        Value(v);
        if (v.index) {
            Put("[");
            // The index is written inline, so an expression index stays on the value's line: "a[(+
            // i 1)]".
            Inline([&] { WriteStatement(*v.index); });
            Put("]");
        }
    });
}

void LispSourceWriter::Write(const AssignmentExpression& a) {
    Framed([&] {
        Inline([&] {
            Put(a.op + " ");
            WriteLValue(a.variable);
            Space();
            if (a.value) WriteStatement(*a.value);
        });
    });
}

void LispSourceWriter::Write(const VariableDeclaration& d) {
    Declaration(d, nullptr);
}

void LispSourceWriter::Write(const Define& d) {
    // The value is written as a plain integer because the grammar's define form accepts only an
    // integer after the label.
    Put("(define " + Name(d.label) + " " + std::to_string(d.value) + ")\n");
}

void LispSourceWriter::Write(const ScriptVariable& v) {
    Put("(local ");
    Declaration(v.declaration, nullptr);
    // One value is written bare and several are written in parentheses, which are the two forms
    // the grammar's local rule accepts; with no values, no "=" is written.
    if (v.initialValues.size() == 1) {
        Put(" = ");
        Value(v.initialValues.front());
    } else if (!v.initialValues.empty()) {
        Put(" = (");
        for (std::size_t i = 0; i < v.initialValues.size(); ++i) {
            if (i > 0) Put(" ");
            Value(v.initialValues[i]);
        }
        Put(")");
    }
    Put(")\n");
}

void LispSourceWriter::Write(const ClassProperty& p) {
    Framed([&] {
        Put(Name(p.name) + " ");
        Value(p.value);
    });
}

void LispSourceWriter::Write(const Statement& s) {
    WriteStatement(s);
}

void LispSourceWriter::Function(const FunctionDefinition& f, const char* head, bool isPublic,
                                const std::string& className) {
    // Inline there is no indentation and no blank line after the closing bracket; otherwise each
    // function ends with a blank line.
    if (!inline_) Indentation();
    Put(head);
    if (isPublic) Put("public ");
    Put("(" + f.name);
    for (const auto& p : f.parameters) Put(" " + p);
    Put(")");
    if (!className.empty()) Put(" of " + className);
    Put("\n");
    Indented([&] {
        if (!f.temporaries.empty()) {
            Indentation();
            Put("(var ");
            for (std::size_t i = 0; i < f.temporaries.size(); ++i) {
                // Temporaries are separated by ", ", which the grammar's var list reads as its
                // separator.
                if (i > 0) Put(", ");
                // temporaryValues may be shorter than temporaries, and a temporary past its end is
                // declared with no value.
                const PropertyValue* v =
                    i < f.temporaryValues.size() ? &f.temporaryValues[i] : nullptr;
                Declaration(*f.temporaries[i], v);
            }
            Put(")\n");
        }
        ElementList(f.body);
    });
    if (!inline_) Indentation();
    Put(")\n");
    if (!inline_) Put("\n");
}

void LispSourceWriter::Write(const MethodDefinition& m) {
    Function(m, "(method ", false, {});
}

void LispSourceWriter::Write(const ProcedureDefinition& p) {
    Function(p, "(procedure ", p.isPublic, p.className);
}

void LispSourceWriter::Write(const ClassDefinition& c) {
    Put(c.isInstance ? "(instance " : "(class ");
    if (c.isPublic) Put("public ");
    Put(Name(c.name));
    if (!c.superclass.empty()) Put(" of " + c.superclass);
    Put("\n");
    Indented([&] {
        // The properties form is always written, as "(properties)" when there are none, although
        // the grammar treats it as optional.
        if (!inline_) Indentation();
        if (c.properties.empty()) {
            Put("(properties)");
        } else {
            Put("(properties\n");
            Indented([&] { ElementList(c.properties); });
            Indentation();
            Put(")");
        }
        if (!inline_) Put("\n");
        ElementList(c.methods);
    });
    Put(")\n");
}

void LispSourceWriter::Write(const Synonym& s) {
    // Both the word and its replacement are quoted with single quotes, the said-string form the
    // synonyms rule expects.
    Put("(synonyms " + Quoted(s.word, '\'', '\'') + " = " + Quoted(s.replacement, '\'', '\'') +
        ")\n");
}

void LispSourceWriter::Write(const CodeBlock& b) {
    Framed([&] {
        Inline([&] {
            Put("(");
            // With exactly one statement, the block's own brackets stand for that statement's
            // brackets, which is how the grammar reads "(= a 1)". With several statements, each
            // statement keeps its own brackets.
            inBrackets_ = b.statements.size() == 1;
            SeparatedList(b.statements, " ");
            inBrackets_ = false;
            Put(")");
        });
    });
}

void LispSourceWriter::Param(const SendParam& p) {
    Put(Name(p.selector));
    // Brackets are written for a method call even without arguments, so "sel()" reads back as a
    // call and a lone "sel" reads back as a bare selector.
    if (!p.arguments.empty() || p.methodCall) {
        Put("(");
        Inline([&] { Paren(false, [&] { SeparatedList(p.arguments, " "); }); });
        Put(")");
    }
}

void LispSourceWriter::Write(const SendParam& p) {
    Param(p);
}

void LispSourceWriter::Write(const LValue& lv) {
    WriteLValue(lv);
}

void LispSourceWriter::Write(const SendCall& s) {
    Framed([&] {
        Inline([&] {
            if (!s.objectName.empty()) {
                Put(Name(s.objectName));
            } else if (s.objectExpression) {
                Put("send (");
                WriteStatement(*s.objectExpression);
                Put(")");
            } else if (s.objectVariable) {
                Put("send ");
                WriteLValue(*s.objectVariable);
            }
            Put(":");
            bool first = true;
            for (const auto& p : s.params) {
                if (!first) Space();
                first = false;
                Param(*p);
            }
            if (s.rest) {
                if (!first) Space();
                Put("rest " + s.rest->name);
            }
        });
    });
    // A send that ends in a bare selector ends at its line end (see the grammar).
    const bool bare =
        s.rest == nullptr &&
        (s.params.empty() || (s.params.back()->arguments.empty() && !s.params.back()->methodCall));
    // A send with no selectors, or whose last selector has no brackets, ends at its line end in
    // the grammar, so anything written after it on the same line would be read as one more
    // selector.
    if (inline_ && bare) pendingBreak_ = true;
}

void LispSourceWriter::Write(const ProcedureCall& c) {
    Framed([&] {
        Inline([&] {
            Put(c.name + "(");
            SeparatedList(c.arguments, " ");
            Put(")");
        });
    });
}

void LispSourceWriter::Write(const Condition& c) {
    const bool several = c.terms.size() > 1;
    Inline([&] {
        for (std::size_t i = 0; i < c.terms.size(); ++i) {
            if (i > 0) {
                // A connective missing from the list is written as "or".
                const bool isAnd = i - 1 < c.connectives.size() && c.connectives[i - 1];
                Space();
                Put(isAnd ? "and " : "or ");
            }
            const Statement& term = *c.terms[i];
            const SyntaxNode* held = term.node.get();
            // A nested condition is always parenthesised. Among several terms, any term that is
            // not a plain value is parenthesised too: with terms a and (< b 1) and connective
            // false, the output is "a or (< b 1)".
            const bool group = held && (held->Kind() == NodeKind::Condition ||
                                        (several && held->Kind() != NodeKind::ComplexValue));
            if (group) Put("(");
            // A lone term stands in the brackets of the statement that tests it.
            inBrackets_ = group || !several;
            Paren(several, [&] { WriteStatement(term); });
            inBrackets_ = false;
            if (group) Put(")");
        }
    });
}

void LispSourceWriter::ConditionOf(const std::unique_ptr<Condition>& c) {
    Inline([&] {
        Paren(false, [&] {
            if (c) Write(*c);
        });
    });
}

void LispSourceWriter::Write(const IfStatement& s) {
    Open([&] {
        Put("(if (");
        ConditionOf(s.condition);
        Put(")");
    });
    Body(s.body);
    CloseParen();
}

void LispSourceWriter::Write(const ElseStatement& s) {
    Open([&] { Put("(else"); });
    Body(s.body);
    CloseParen();
}

void LispSourceWriter::Write(const CaseStatement& s) {
    Open([&] {
        if (s.isDefault) {
            Put("(default");
        } else {
            Put("(case ");
            if (s.value) WriteStatement(*s.value);
        }
    });
    Body(s.body);
    CloseParen();
}

void LispSourceWriter::Write(const SwitchStatement& s) {
    Open([&] {
        Put("(switch ");
        if (s.value) WriteStatement(*s.value);
    });
    Body(s.cases);
    CloseParen();
}

void LispSourceWriter::Write(const ReturnStatement& r) {
    Framed([&] {
        Inline([&] {
            Put("return");
            if (r.value) {
                Put(" ");
                WriteStatement(*r.value);
            }
        });
    });
    // The grammar reads a return's value from the rest of its line, so a following statement on
    // that line would become the value.
    if (!r.value && inline_) pendingBreak_ = true;
}

void LispSourceWriter::Write(const BinaryOperation& b) {
    Framed([&] {
        Inline([&] {
            Put(b.op + " ");
            if (b.left) WriteStatement(*b.left);
            Space();
            if (b.right) WriteStatement(*b.right);
        });
    });
}

void LispSourceWriter::Write(const UnaryOperation& u) {
    // Only these three operators are joined to their operand ("++a"); word operators such as "not"
    // need the space.
    const bool noSpace = u.op == "--" || u.op == "++" || u.op == "!";
    Framed([&] {
        Inline([&] {
            Put(u.op);
            if (!noSpace) Put(" ");
            if (u.operand) WriteStatement(*u.operand);
        });
    });
}

void LispSourceWriter::Write(const ForLoop& s) {
    Open([&] {
        Put("(for ");
        // A missing initialiser or looper is written as "()" because the for rule requires a
        // bracketed block in both places.
        if (s.initialiser) {
            Write(*s.initialiser);
        } else {
            Put("()");
        }
        Put(" (");
        ConditionOf(s.condition);
        Put(") ");
        if (s.looper) {
            Write(*s.looper);
        } else {
            Put("()");
        }
    });
    Body(s.body);
    CloseParen();
}

void LispSourceWriter::Write(const WhileLoop& s) {
    Open([&] {
        Put("(while (");
        ConditionOf(s.condition);
        Put(")");
    });
    Body(s.body);
    CloseParen();
}

void LispSourceWriter::Write(const DoLoop& s) {
    Open([&] { Put("(do "); });
    Body(s.body);
    Close([&] {
        // The do loop's head bracket closes before the while, as the grammar's do rule reads it:
        // "(do ...) while (c)".
        Put(") while (");
        ConditionOf(s.condition);
        Put(")");
    });
}

void LispSourceWriter::Write(const BreakStatement&) {
    Framed([&] { Put("break"); });
}

void LispSourceWriter::Write(const RestStatement& r) {
    Framed([&] { Put("rest " + r.name); });
}

void LispSourceWriter::Write(const Script& s) {
    for (const auto& i : s.includes) Put("(include " + Quoted(i, '"', '"') + ")\n");
    for (const auto& u : s.uses) Put("(use " + Quoted(u, '"', '"') + ")\n");
    // A script without a number or define name has no script line.
    if (s.number != -1) {
        // A number of -1 counts as no number, so the define name is tried next.
        Put("(script " + std::to_string(s.number) + ")\n");
    } else if (!s.numberDefine.empty()) {
        Put("(script " + Name(s.numberDefine) + ")\n");
    }
    // Each section is followed by a blank line only when it is non-empty, except procedures, which
    // are always followed by one before the classes.
    if (!s.synonyms.empty()) {
        for (const auto& syn : s.synonyms) Node(*syn);
        Put("\n");
    }
    if (!s.defines.empty()) {
        ElementList(s.defines);
        Put("\n");
    }
    if (!s.variables.empty()) {
        ElementList(s.variables);
        Put("\n");
    }
    ElementList(s.procedures);
    Put("\n");
    ElementList(s.classes);
}

void LispSourceWriter::Write(const Comment& c) {
    Framed([&] { Put(c.text); });
}

// An assembly block: one instruction or label per line, labels at the block's indentation and
// instructions four spaces in.
void LispSourceWriter::Write(const AsmBlock& a) {
    if (!inline_) Indentation();
    Put("(asm");
    WriteAsmLines(a, true);
    Put("\n");
    // The closing bracket goes on its own indented line even inline, because the last asm line
    // already ended with the line break above.
    Indentation();
    Put(")");
    if (!inline_) Put("\n");
}

}  // namespace wf
