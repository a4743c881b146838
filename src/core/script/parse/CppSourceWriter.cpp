/*
 * Turns a parsed script syntax tree back into C-like source text, with one Write overload per node
 * kind, all emitting text through Put, NewLine and Indentation. Two flags on the writer steer
 * layout: inline_ marks a node being written inside an expression, and parenthesise_ asks an
 * operation to wrap itself in parentheses. Node catches constructs that can only be statements
 * (if, loops, switch, return, break) when they occur inline, and writes them as a GNU statement
 * expression "({ ... })". Nested writes are scoped by Inline, Paren, Indented and Saved.
 */
#include "core/script/parse/CppSourceWriter.h"

namespace wf {

namespace {
// Maps the word-named operators bnot, not and neg, and "<>", to their C++ spellings; any other
// operator passes through unchanged, so "+" stays "+".
std::string CppOperator(const std::string& op) {
    if (op == "bnot") return "~";
    if (op == "not") return "!";
    if (op == "neg") return "-";
    if (op == "<>") return "!=";
    return op;
}
}  // namespace

// True when writing n would emit no text: a SendCall with no selectors, a CodeBlock whose every
// statement writes nothing (an empty block counts), or a Statement wrapping one of these. A
// Statement with a null node, or any other kind, gives false.
bool CppSourceWriter::WritesNothing(const SyntaxNode& n) {
    return VisitNode(n, Overloaded{
                            [](const Statement& s) {
                                // A Statement wrapping another Statement directly is not recursed
                                // into and counts as writing something.
                                return s.node && s.node->Kind() != NodeKind::Statement &&
                                       WritesNothing(*s.node);
                            },
                            [](const SendCall& s) { return s.params.empty(); },
                            [](const CodeBlock& b) {
                                for (const auto& st : b.statements) {
                                    if (!WritesNothing(*st)) return false;
                                }
                                return true;
                            },
                            [](const SyntaxNode&) { return false; },
                        });
}

// True for node kinds that cannot stand as a C++ expression; an empty CodeBlock or selector-less
// SendCall also qualifies, since inline it would leave nothing to evaluate.
bool CppSourceWriter::StatementOnly(const SyntaxNode& n) {
    switch (n.Kind()) {
        case NodeKind::IfStatement:
        case NodeKind::ElseStatement:
        case NodeKind::WhileLoop:
        case NodeKind::DoLoop:
        case NodeKind::ForLoop:
        case NodeKind::SwitchStatement:
        case NodeKind::CaseStatement:
        case NodeKind::ReturnStatement:
        case NodeKind::BreakStatement:
            return true;
        case NodeKind::CodeBlock:
        case NodeKind::SendCall:
            return WritesNothing(n);
        default:
            return false;
    }
}

// Only inline statement-only nodes are diverted; everything else uses the base walk's dispatch.
void CppSourceWriter::Node(const SyntaxNode& n) {
    if (inline_ && StatementOnly(n)) {
        StatementExpression(n);
        return;
    }
    SourceWalk::Node(n);
}

// An inline if, for example, becomes "({", a new line, the if indented by four, a new line, then
// "})". A node that writes nothing becomes "({ })", so the expression still has text.
void CppSourceWriter::StatementExpression(const SyntaxNode& n) {
    Saved s(*this);
    if (WritesNothing(n)) {
        Put("({ })");
        return;
    }
    Put("({");
    // Clearing inline_ makes the Node call below write n as a statement; left set, Node would send
    // n straight back here without end.
    inline_ = false;
    parenthesise_ = false;
    indent_ += 4;
    NewLine();
    Node(n);
    indent_ -= 4;
    NewLine();
    Put("})");
}

void CppSourceWriter::Write(const PropertyValue& v) {
    Value(v);
}

void CppSourceWriter::Write(const ComplexValue& v) {
    Value(v);
    // The index is written inline between brackets after the value, before the terminator.
    if (v.index) {
        Put("[");
        Inline([&] { WriteStatement(*v.index); });
        Put("]");
    }
    Terminator();
}

void CppSourceWriter::Write(const AssignmentExpression& a) {
    // The caller's request for parentheses is read once up front; the right-hand side is then
    // written under Paren(false), so it is not wrapped.
    const bool paren = parenthesise_;
    Inline([&] {
        if (paren) Put("(");
        WriteLValue(a.variable);
        Put(" " + a.op + " ");
        Paren(false, [&] {
            if (a.value) WriteStatement(*a.value);
        });
        if (paren) Put(")");
    });
    Terminator();
}

void CppSourceWriter::Write(const VariableDeclaration& d) {
    Declaration(d, nullptr);
}

void CppSourceWriter::Write(const Define& d) {
    // The value is written in decimal, e.g. "define MAX 10;".
    Put("define " + d.label + " " + std::to_string(d.value) + ";\n");
}

void CppSourceWriter::Write(const ScriptVariable& v) {
    Put("var ");
    Declaration(v.declaration, nullptr);
    // One initial value is written bare; two or more become a parenthesised comma list, as in " =
    // (1, 2)"; with none only the declaration is written.
    if (v.initialValues.size() == 1) {
        Put(" = ");
        Value(v.initialValues.front());
    } else if (!v.initialValues.empty()) {
        Put(" = (");
        for (std::size_t i = 0; i < v.initialValues.size(); ++i) {
            if (i > 0) Put(", ");
            Value(v.initialValues[i]);
        }
        Put(")");
    }
    Put(";\n");
}

void CppSourceWriter::Write(const ClassProperty& p) {
    Put(Name(p.name) + " = ");
    Value(p.value);
    Put(";");
}

void CppSourceWriter::Write(const Statement& s) {
    WriteStatement(s);
}

// Shared by methods and procedures: writes the header, an optional " : className", then inside the
// braces one "var" line listing every temporary, and finally the body.
void CppSourceWriter::Function(const FunctionDefinition& f, bool isPublic,
                               const std::string& className) {
    NewLine();
    if (isPublic) Put("public ");
    Put(f.name + "(");
    for (std::size_t i = 0; i < f.parameters.size(); ++i) {
        if (i > 0) Put(", ");
        Put(f.parameters[i]);
    }
    Put(")");
    if (!className.empty()) Put(" : " + className);
    NewLine();
    Put("{");
    Indented([&] {
        if (!f.temporaries.empty()) {
            Put("\n");
            Indentation();
            Put("var ");
            for (std::size_t i = 0; i < f.temporaries.size(); ++i) {
                if (i > 0) Put(", ");
                // temporaryValues may be shorter than temporaries; a temporary with no value at
                // its index is declared with a null value.
                const PropertyValue* v =
                    i < f.temporaryValues.size() ? &f.temporaryValues[i] : nullptr;
                Declaration(*f.temporaries[i], v);
            }
            Put(";\n");
        }
        Statements(f.body);
    });
    NewLine();
    Put("}");
    // The trailing line break is written only when the function is not inline.
    if (!inline_) Put("\n");
}

void CppSourceWriter::Write(const MethodDefinition& m) {
    Function(m, false, {});
}

void CppSourceWriter::Write(const ProcedureDefinition& p) {
    Function(p, p.isPublic, p.className);
}

void CppSourceWriter::Write(const ClassDefinition& c) {
    Put(c.isInstance ? "instance " : "class ");
    if (c.isPublic) Put("public ");
    Put(Name(c.name));
    if (!c.superclass.empty()) Put(" : " + c.superclass);
    Put("\n{");
    Indented([&] {
        Statements(c.properties);
        // A separating line appears only when the class has both properties and methods.
        if (!c.properties.empty() && !c.methods.empty()) NewLine();
        for (const auto& m : c.methods) {
            Saved saved(*this);
            Node(*m);
        }
    });
    NewLine();
    Put("}\n");
}

void CppSourceWriter::Write(const Synonym& s) {
    Put("synonym " + Quoted(s.word, '\'', '\'') + " = " + Quoted(s.replacement, '\'', '\'') +
        ";\n");
}

void CppSourceWriter::Write(const CodeBlock& b) {
    // Inline, an empty block writes nothing at all.
    if (inline_) {
        // One statement stands for itself; several are a parenthesised list.
        if (b.statements.size() == 1) {
            WriteStatement(*b.statements.front());
        } else if (!b.statements.empty()) {
            Put("(");
            Paren(false, [&] { SeparatedList(b.statements, ", "); });
            Put(")");
        }
        return;
    }
    // At statement level, empty statements are skipped and a line break goes only between written
    // ones, so they leave no blank lines.
    bool first = true;
    for (const auto& s : b.statements) {
        if (WritesNothing(*s)) continue;
        if (!first) NewLine();
        first = false;
        Saved saved(*this);
        WriteStatement(*s);
    }
}

void CppSourceWriter::Param(const SendParam& p, const RestStatement* rest) {
    Put(Name(p.selector));
    // A bare selector gets no parentheses; arguments, a method call or a rest parameter each force
    // them, e.g. "x" versus "x()".
    if (!p.arguments.empty() || p.methodCall || rest) {
        Put("(");
        Inline([&] {
            Paren(false, [&] { SeparatedList(p.arguments, ", "); });
            if (rest) {
                // The comma before the rest parameter appears only when arguments precede it.
                if (!p.arguments.empty()) Put(", ");
                Put("rest " + rest->name);
            }
        });
        Put(")");
    }
}

void CppSourceWriter::Write(const SendParam& p) {
    Param(p, nullptr);
}

void CppSourceWriter::Write(const LValue& lv) {
    WriteLValue(lv);
}

void CppSourceWriter::Write(const SendCall& s) {
    // No selectors means no output, matching WritesNothing.
    if (s.params.empty()) return;
    // The receiver is chosen in order: a named object, then a parenthesised expression, then a
    // variable; with none of them only ".selector" is written.
    auto target = [&] {
        if (!s.objectName.empty()) {
            Put(Name(s.objectName));
        } else if (s.objectExpression) {
            Put("(");
            Paren(false, [&] { WriteStatement(*s.objectExpression); });
            Put(")");
        } else if (s.objectVariable) {
            WriteLValue(*s.objectVariable);
        }
    };
    // Several selectors inside an expression, or sent to the result of an expression, are
    // one chain; as statements to a named object they are one statement each.
    const bool chain = inline_ || s.objectExpression;
    for (std::size_t i = 0; i < s.params.size(); ++i) {
        // A rest parameter belongs to the last selector only.
        const RestStatement* rest = i + 1 == s.params.size() ? s.rest.get() : nullptr;
        if (chain) {
            Inline([&] {
                if (i == 0) target();
                Put(".");
                Param(*s.params[i], rest);
            });
        } else {
            // As statements, e.g. selectors a and b sent to obj are written as "obj.a" and "obj.b"
            // on separate lines, each with its own terminator; a chain names the receiver once and
            // gets one terminator after the last selector.
            if (i > 0) NewLine();
            Inline([&] {
                target();
                Put(".");
                Param(*s.params[i], rest);
            });
            Terminator();
        }
    }
    if (chain) Terminator();
}

void CppSourceWriter::Write(const ProcedureCall& c) {
    Inline([&] {
        Put(c.name + "(");
        Paren(false, [&] { SeparatedList(c.arguments, ", "); });
        Put(")");
    });
    Terminator();
}

void CppSourceWriter::Write(const Condition& c) {
    const bool paren = parenthesise_;
    // With several terms each is written under Paren(true), so compound terms are wrapped before
    // being joined.
    const bool several = c.terms.size() > 1;
    Inline([&] {
        if (paren) Put("(");
        for (std::size_t i = 0; i < c.terms.size(); ++i) {
            if (i > 0) {
                // A true connective before a term means &&; false, or a missing entry, means ||,
                // e.g. terms a, b, c with connectives {true} give "a && b || c".
                const bool isAnd = i - 1 < c.connectives.size() && c.connectives[i - 1];
                Put(isAnd ? " && " : " || ");
            }
            Paren(several, [&] { WriteStatement(*c.terms[i]); });
        }
        if (paren) Put(")");
    });
}

// A null condition writes nothing, so a for loop without one becomes "for (init; ; step)".
void CppSourceWriter::ConditionOf(const std::unique_ptr<Condition>& c) {
    Inline([&] {
        Paren(false, [&] {
            if (c) Write(*c);
        });
    });
}

void CppSourceWriter::BodyBlock(const StatementList& body) {
    NewLine();
    Put("{");
    Body(body);
    NewLine();
    Put("}");
}

void CppSourceWriter::Write(const IfStatement& s) {
    Put("if (");
    ConditionOf(s.condition);
    Put(")");
    BodyBlock(s.body);
}

void CppSourceWriter::Write(const ElseStatement& s) {
    Put("else");
    BodyBlock(s.body);
}

void CppSourceWriter::Write(const CaseStatement& s) {
    // Each label starts on its own line, and its body follows directly with no braces.
    NewLine();
    if (s.isDefault) {
        Put("default:");
    } else {
        Put("case ");
        Inline([&] {
            Paren(false, [&] {
                if (s.value) WriteStatement(*s.value);
            });
        });
        Put(":");
    }
    Body(s.body);
}

void CppSourceWriter::Write(const SwitchStatement& s) {
    Put("switch (");
    Inline([&] {
        Paren(false, [&] {
            if (s.value) WriteStatement(*s.value);
        });
    });
    Put(")");
    NewLine();
    Put("{");
    for (const auto& c : s.cases) {
        Saved saved(*this);
        Node(*c);
    }
    NewLine();
    Put("}");
}

void CppSourceWriter::Write(const ReturnStatement& r) {
    Inline([&] {
        Put("return");
        // A bare "return" is written when there is no value.
        if (r.value) {
            Put(" ");
            Paren(false, [&] { WriteStatement(*r.value); });
        }
    });
    Terminator();
}

void CppSourceWriter::Write(const BinaryOperation& b) {
    const bool paren = parenthesise_;
    Inline([&] {
        if (paren) Put("(");
        // Both operands are written under Paren(true), so a nested operation wraps itself, e.g. "a
        // + (b * c)".
        Paren(true, [&] {
            if (b.left) WriteStatement(*b.left);
            Put(" " + CppOperator(b.op) + " ");
            if (b.right) WriteStatement(*b.right);
        });
        if (paren) Put(")");
    });
    Terminator();
}

void CppSourceWriter::Write(const UnaryOperation& u) {
    // "--", "++" and "!" are written against the operand; others get a space, so "neg" on x writes
    // "- x".
    const bool noSpace = u.op == "--" || u.op == "++" || u.op == "!";
    const bool paren = parenthesise_;
    // A prefix operator binds tighter than every other, so an operand that is itself a prefix
    // operation (or a block holding only one, whose value is its value) needs no parentheses:
    // a chain of them is written flat, within the nesting a parse allows.
    const SyntaxNode* operand = u.operand ? u.operand->node.get() : nullptr;
    // Single-statement blocks are unwrapped to reach the real operand; an empty, multi-statement
    // or null-holding block stops the search.
    while (const auto* block = NodeAs<CodeBlock>(operand)) {
        if (block->statements.size() != 1 || !block->statements.front()) break;
        operand = block->statements.front()->node.get();
    }
    // A chained prefix operand is written directly, without Paren(true), so "- - x" is not written
    // as "- (- x)".
    const bool chained = operand && operand->Kind() == NodeKind::UnaryOperation;
    Inline([&] {
        if (paren) Put("(");
        Put(CppOperator(u.op));
        if (!noSpace) Put(" ");
        Paren(!chained, [&] {
            if (chained) {
                Node(*operand);
            } else if (u.operand) {
                WriteStatement(*u.operand);
            }
        });
        if (paren) Put(")");
    });
    Terminator();
}

void CppSourceWriter::Write(const ForLoop& s) {
    Put("for (");
    Inline([&] {
        Paren(false, [&] {
            // An absent initialiser or looper leaves that clause of the header empty.
            if (s.initialiser) SeparatedList(s.initialiser->statements, ", ");
        });
    });
    Put("; ");
    ConditionOf(s.condition);
    Put("; ");
    Inline([&] {
        Paren(false, [&] {
            if (s.looper) SeparatedList(s.looper->statements, ", ");
        });
    });
    Put(")");
    BodyBlock(s.body);
}

void CppSourceWriter::Write(const WhileLoop& s) {
    Put("while (");
    ConditionOf(s.condition);
    Put(")");
    BodyBlock(s.body);
}

void CppSourceWriter::Write(const DoLoop& s) {
    Put("do");
    BodyBlock(s.body);
    Put(" while (");
    ConditionOf(s.condition);
    Put(")");
    // Unlike the other loops, a do loop ends with a terminator after its condition.
    Terminator();
}

void CppSourceWriter::Write(const BreakStatement&) {
    Put("break");
    Terminator();
}

void CppSourceWriter::Write(const RestStatement& r) {
    Put("rest " + r.name);
    Terminator();
}

void CppSourceWriter::Write(const Script& s) {
    for (const auto& i : s.includes) Put("include " + Quoted(i, '"', '"') + ";\n");
    NewLine();
    for (const auto& u : s.uses) Put("use " + Quoted(u, '"', '"') + ";\n");
    NewLine();
    // A literal number takes precedence over numberDefine; a number of -1 with an empty
    // numberDefine writes no script line.
    if (s.number != -1) {
        Put("script " + std::to_string(s.number) + ";\n");
    } else if (!s.numberDefine.empty()) {
        Put("script " + s.numberDefine + ";\n");
    }
    NewLine();
    // Groups follow a fixed order: includes, uses, script number, synonyms, defines, variables,
    // procedures, then classes.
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
    Statements(s.procedures);
    Statements(s.classes);
}

void CppSourceWriter::Write(const Comment& c) {
    // The comment text is written verbatim.
    Put(c.text);
    Terminator();
}

void CppSourceWriter::Write(const AsmBlock& a) {
    Put("asm");
    NewLine();
    Put("{");
    WriteAsmLines(a, false);
    Put("\n");
    // The closing brace goes on its own line at the current indentation, after the assembly lines.
    Indentation();
    Put("}");
}

}  // namespace wf
