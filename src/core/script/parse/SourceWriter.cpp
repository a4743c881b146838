#include "core/script/parse/SourceWriter.h"

#include <cstdio>

#include "core/script/parse/ParseRule.h"

namespace wf {

// Writes every node kind in both syntaxes. Written text reads back to the same tree with the
// grammar of its syntax, which decides a few spellings:
// - condition connectives are " and " / " or " (Lisp) and " && " / " || " (C++);
// - a string escapes its quote and backslash as well as line feeds and tabs;
// - several initial values of a script variable are written in parentheses;
// - synonyms, a send's rest argument, temporaries' initial values, a class's public flag and a
//   procedure's class are written like the grammar reads them;
// - in the Lisp syntax, a statement that ends at its line end (a return without a value, a
//   send ending in a bare selector) is followed by a line break when more follows on its line;
// - in the C++ syntax, a unary operand is parenthesised like a binary operand, a block of
//   several statements inside an expression is written "(a, b)", a for loop's parts are
//   separated by "; ", and a send of several selectors inside an expression is one chain;
// - in the C++ syntax, a statement without an expression form (if, else, a loop, switch,
//   return, break) or a block that writes nothing stands inside an expression as a statement
//   expression "({ ... })".
struct SourceWriterImpl {
    SourceWriter& w;

    bool Lisp() const { return w.syntax_ == SourceSyntax::Lisp; }

    // ---- output ----
    void Put(std::string_view text) {
        w.out_.append(text);
        w.pendingBreak_ = false;
    }
    void Indentation() { w.out_.append(static_cast<std::size_t>(w.indent_), ' '); }
    /// Space between two inline elements, or a line break after a statement that would
    /// otherwise run on into the next.
    void Space() {
        if (w.pendingBreak_) {
            w.out_.push_back('\n');
            Indentation();
            w.out_.append("    ");
            w.pendingBreak_ = false;
        } else {
            w.out_.push_back(' ');
        }
    }
    void Terminator() {
        if (!w.inline_) Put(";");
    }
    void NewLine() {
        if (!w.inline_) {
            Put("\n");
            Indentation();
        }
    }

    // ---- scoped state ----
    struct Saved {
        SourceWriter& w;
        int indent;
        bool inl, paren;
        explicit Saved(SourceWriter& w)
            : w(w), indent(w.indent_), inl(w.inline_), paren(w.parenthesise_) {}
        ~Saved() {
            w.indent_ = indent;
            w.inline_ = inl;
            w.parenthesise_ = paren;
        }
    };
    template <typename F>
    void Inline(F&& f) {
        Saved s(w);
        w.inline_ = true;
        f();
    }
    template <typename F>
    void Indented(F&& f) {
        Saved s(w);
        w.indent_ += 4;
        f();
    }
    template <typename F>
    void Paren(bool on, F&& f) {
        Saved s(w);
        w.parenthesise_ = on;
        f();
    }

    // ---- lists ----
    template <typename L>
    void ElementList(const L& list) {
        for (const auto& e : list) {
            {
                Saved s(w);
                Node(*e);
            }
            if (w.inline_) Space();
        }
    }
    template <typename L>
    void SeparatedList(const L& list, std::string_view sep) {
        bool first = true;
        for (const auto& e : list) {
            if (!first && w.inline_) {
                if (sep == " ") {
                    Space();
                } else {
                    Put(sep);
                }
            }
            first = false;
            Saved s(w);
            Node(*e);
        }
    }
    // True for what the C++ syntax writes as nothing: an empty block (or one of such
    // statements) and a send without selectors. Statement lists leave them out entirely.
    static bool WritesNothingInCpp(const SyntaxNode& n) {
        const SyntaxNode* held = &n;
        if (n.Kind() == NodeKind::Statement) {
            held = static_cast<const struct Statement&>(n).node.get();
            if (!held) return false;
        }
        if (held->Kind() == NodeKind::SendCall) {
            return static_cast<const SendCall*>(held)->params.empty();
        }
        if (held->Kind() != NodeKind::CodeBlock) return false;
        for (const auto& st : static_cast<const CodeBlock*>(held)->statements) {
            if (!WritesNothingInCpp(*st)) return false;
        }
        return true;
    }
    // True for the node kinds that the C++ syntax has only as statements.
    static bool StatementOnlyInCpp(const SyntaxNode& n) {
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
                return WritesNothingInCpp(n);
            default:
                return false;
        }
    }
    // A statement inside an expression, as a statement expression on lines of its own.
    void StatementExpression(const SyntaxNode& n) {
        Saved s(w);
        if (WritesNothingInCpp(n)) {
            Put("({ })");
            return;
        }
        Put("({");
        w.inline_ = false;
        w.parenthesise_ = false;
        w.indent_ += 4;
        NewLine();
        Node(n);
        w.indent_ -= 4;
        NewLine();
        Put("})");
    }
    template <typename L>
    void CppStatementList(const L& list) {
        for (const auto& e : list) {
            if (WritesNothingInCpp(*e)) continue;
            NewLine();
            Saved s(w);
            Node(*e);
        }
    }
    // Lisp statement framing: indentation before, a line end after, unless inline.
    template <typename F>
    void Framed(F&& f) {
        if (!w.inline_) Indentation();
        f();
        if (!w.inline_) Put("\n");
    }

    // ---- values ----
    static std::string Number(std::uint16_t n, bool hex) {
        char buf[16];
        if (hex) {
            std::snprintf(buf, sizeof buf, "$%04x", n);
        } else {
            std::snprintf(buf, sizeof buf, "%u", n);
        }
        return buf;
    }
    static std::string Quoted(const std::string& text, char open, char close) {
        std::string s(1, open);
        for (char c : text) {
            if (c == '\n') {
                s += "\\n";
            } else if (c == '\t') {
                s += "\\t";
            } else if (c == '\\' || c == close) {
                s.push_back('\\');
                s.push_back(c);
            } else {
                s.push_back(c);
            }
        }
        s.push_back(close);
        return s;
    }
    // A name that does not read as an identifier (a letter or '_', then letters, digits and
    // '_') is written in braces: "{Room One}", "{b-moveCnt}".
    static bool NeedsBraces(const std::string& t) {
        if (t.empty() || !(IsLetter(t.front()) || t.front() == '_')) return true;
        for (char c : t) {
            if (!IsLetter(c) && !IsDigit(c) && c != '_') return true;
        }
        return false;
    }
    static std::string Name(const std::string& t) {
        return NeedsBraces(t) ? Quoted(t, '{', '}') : t;
    }
    void Value(const ValueFields& v) {
        switch (v.kind) {
            case ValueKind::String:
            case ValueKind::ResourceString:
                Put(Quoted(v.text, '"', '"'));
                break;
            case ValueKind::Said:
                Put(Quoted(v.text, '\'', '\''));
                break;
            case ValueKind::Number:
                Put(Number(v.number, v.hex));
                break;
            case ValueKind::Token:
                Put(Name(v.text));
                break;
            case ValueKind::Selector:
                Put("#" + Name(v.text));
                break;
            case ValueKind::Pointer:
                Put("@" + Name(v.text));
                break;
            case ValueKind::None:
                break;
        }
    }

    // ---- the C++ operator spelling ----
    static std::string CppOperator(const std::string& op) {
        if (op == "bnot") return "~";
        if (op == "not") return "!";
        if (op == "neg") return "-";
        if (op == "<>") return "!=";
        return op;
    }

    // ---- nodes ----
    void Node(const SyntaxNode& n);
    void Statement(const struct Statement& s);
    void PropertyValueNode(const ValueFields& v, bool isComplex, const StatementPtr* index);
    void LValueNode(const LValue& lv);
    void Assignment(const AssignmentExpression& a);
    void Binary(const BinaryOperation& b);
    void Unary(const UnaryOperation& u);
    void Block(const CodeBlock& b);
    void Send(const SendCall& s);
    void Param(const SendParam& p, const RestStatement* rest);
    void Call(const ProcedureCall& c);
    void Return(const ReturnStatement& r);
    void ConditionNode(const Condition& c);
    template <typename L>
    void Body(const L& body);
    void Compound(const SyntaxNode& n);
    void Function(const FunctionDefinition& f, const char* lispHead, bool isPublic,
                  const std::string& className);
    void Class(const ClassDefinition& c);
    void ScriptNode(const Script& s);
    void Declaration(const VariableDeclaration& d, const PropertyValue* initial);
    void Asm(const AsmBlock& a);
};

// An assembly block: one instruction or label per line, labels at the block's indentation and
// instructions four spaces in; operands are numbers, names, strings and said strings.
void SourceWriterImpl::Asm(const AsmBlock& a) {
    auto operand = [&](const AsmOperand& o) {
        switch (o.kind) {
            case AsmOperand::Kind::Number:
                return std::to_string(o.number);
            case AsmOperand::Kind::Name:
                return Lisp() ? Name(o.text) : o.text;
            case AsmOperand::Kind::String:
                return Quoted(o.text, '"', '"');
            case AsmOperand::Kind::Said:
                return Quoted(o.text, '\'', '\'');
        }
        return std::string();
    };
    auto lines = [&] {
        for (const AsmLine& line : a.lines) {
            Put("\n");
            Indentation();
            if (!line.mnemonic.empty()) {
                Put("    " + line.mnemonic);
                for (const AsmOperand& o : line.operands) Put(" " + operand(o));
            } else {
                Put(line.label + ":");
            }
        }
    };
    if (Lisp()) {
        if (!w.inline_) Indentation();
        Put("(asm");
        lines();
        Put("\n");
        Indentation();
        Put(")");
        if (!w.inline_) Put("\n");
    } else {
        Put("asm");
        NewLine();
        Put("{");
        lines();
        Put("\n");
        Indentation();
        Put("}");
    }
}

void SourceWriterImpl::Statement(const struct Statement& s) {
    if (!s.node) {
        Put("ERROR - EMPTY STATEMENT");
        return;
    }
    Node(*s.node);
}

void SourceWriterImpl::PropertyValueNode(const ValueFields& v, bool isComplex,
                                         const StatementPtr* index) {
    auto write = [&] {
        Value(v);
        if (index && *index) {
            Put("[");
            Inline([&] { Statement(**index); });
            Put("]");
        }
    };
    if (Lisp()) {
        if (isComplex) {
            Framed(write);
        } else {
            write();
        }
    } else {
        write();
        if (isComplex) Terminator();
    }
}

void SourceWriterImpl::LValueNode(const LValue& lv) {
    Put(Name(lv.name));
    if (lv.index) {
        Put("[");
        Inline([&] { Statement(*lv.index); });
        Put("]");
    }
}

void SourceWriterImpl::Assignment(const AssignmentExpression& a) {
    if (Lisp()) {
        Framed([&] {
            Inline([&] {
                Put(a.op + " ");
                LValueNode(a.variable);
                Space();
                if (a.value) Statement(*a.value);
            });
        });
        return;
    }
    const bool paren = w.parenthesise_;
    Inline([&] {
        if (paren) Put("(");
        LValueNode(a.variable);
        Put(" " + a.op + " ");
        Paren(false, [&] {
            if (a.value) Statement(*a.value);
        });
        if (paren) Put(")");
    });
    Terminator();
}

void SourceWriterImpl::Binary(const BinaryOperation& b) {
    if (Lisp()) {
        Framed([&] {
            Inline([&] {
                Put(b.op + " ");
                if (b.left) Statement(*b.left);
                Space();
                if (b.right) Statement(*b.right);
            });
        });
        return;
    }
    const bool paren = w.parenthesise_;
    Inline([&] {
        if (paren) Put("(");
        Paren(true, [&] {
            if (b.left) Statement(*b.left);
            Put(" " + CppOperator(b.op) + " ");
            if (b.right) Statement(*b.right);
        });
        if (paren) Put(")");
    });
    Terminator();
}

void SourceWriterImpl::Unary(const UnaryOperation& u) {
    const bool noSpace = u.op == "--" || u.op == "++" || u.op == "!";
    if (Lisp()) {
        Framed([&] {
            Inline([&] {
                Put(u.op);
                if (!noSpace) Put(" ");
                if (u.operand) Statement(*u.operand);
            });
        });
        return;
    }
    const bool paren = w.parenthesise_;
    // A prefix operator binds tighter than every other, so an operand that is itself a prefix
    // operation (or a block holding only one, whose value is its value) needs no parentheses:
    // a chain of them is written flat, within the nesting a parse allows.
    const SyntaxNode* operand = u.operand ? u.operand->node.get() : nullptr;
    while (operand && operand->Kind() == NodeKind::CodeBlock) {
        const auto& block = static_cast<const CodeBlock&>(*operand);
        if (block.statements.size() != 1 || !block.statements.front()) break;
        operand = block.statements.front()->node.get();
    }
    const bool chained = operand && operand->Kind() == NodeKind::UnaryOperation;
    Inline([&] {
        if (paren) Put("(");
        Put(CppOperator(u.op));
        if (!noSpace) Put(" ");
        Paren(!chained, [&] {
            if (chained) {
                Node(*operand);
            } else if (u.operand) {
                Statement(*u.operand);
            }
        });
        if (paren) Put(")");
    });
    Terminator();
}

void SourceWriterImpl::Block(const CodeBlock& b) {
    if (Lisp()) {
        Framed([&] {
            Inline([&] {
                Put("(");
                SeparatedList(b.statements, " ");
                Put(")");
            });
        });
        return;
    }
    if (w.inline_) {
        // One statement stands for itself; several are a parenthesised list.
        if (b.statements.size() == 1) {
            Statement(*b.statements.front());
        } else if (!b.statements.empty()) {
            Put("(");
            Paren(false, [&] { SeparatedList(b.statements, ", "); });
            Put(")");
        }
        return;
    }
    bool first = true;
    for (const auto& s : b.statements) {
        if (WritesNothingInCpp(*s)) continue;
        if (!first) NewLine();
        first = false;
        Saved saved(w);
        Statement(*s);
    }
}

void SourceWriterImpl::Param(const SendParam& p, const RestStatement* rest) {
    Put(Name(p.selector));
    if (!p.arguments.empty() || p.methodCall || (!Lisp() && rest)) {
        Put("(");
        Inline([&] {
            Paren(false, [&] { SeparatedList(p.arguments, Lisp() ? " " : ", "); });
            if (!Lisp() && rest) {
                if (!p.arguments.empty()) Put(", ");
                Put("rest " + rest->name);
            }
        });
        Put(")");
    }
}

void SourceWriterImpl::Send(const SendCall& s) {
    if (Lisp()) {
        Framed([&] {
            Inline([&] {
                if (!s.objectName.empty()) {
                    Put(Name(s.objectName));
                } else if (s.objectExpression) {
                    Put("send (");
                    Statement(*s.objectExpression);
                    Put(")");
                } else if (s.objectVariable) {
                    Put("send ");
                    LValueNode(*s.objectVariable);
                }
                Put(":");
                bool first = true;
                for (const auto& p : s.params) {
                    if (!first) Space();
                    first = false;
                    Param(*p, nullptr);
                }
                if (s.rest) {
                    if (!first) Space();
                    Put("rest " + s.rest->name);
                }
            });
        });
        // A send that ends in a bare selector ends at its line end (see the grammar).
        const bool bare = s.rest == nullptr &&
                          (s.params.empty() ||
                           (s.params.back()->arguments.empty() && !s.params.back()->methodCall));
        if (w.inline_ && bare) w.pendingBreak_ = true;
        return;
    }
    if (s.params.empty()) return;
    auto target = [&] {
        if (!s.objectName.empty()) {
            Put(Name(s.objectName));
        } else if (s.objectExpression) {
            Put("(");
            Paren(false, [&] { Statement(*s.objectExpression); });
            Put(")");
        } else if (s.objectVariable) {
            LValueNode(*s.objectVariable);
        }
    };
    // Several selectors inside an expression, or sent to the result of an expression, are
    // one chain; as statements to a named object they are one statement each.
    const bool chain = w.inline_ || s.objectExpression;
    for (std::size_t i = 0; i < s.params.size(); ++i) {
        const RestStatement* rest = i + 1 == s.params.size() ? s.rest.get() : nullptr;
        if (chain) {
            Inline([&] {
                if (i == 0) target();
                Put(".");
                Param(*s.params[i], rest);
            });
        } else {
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

void SourceWriterImpl::Call(const ProcedureCall& c) {
    if (Lisp()) {
        Framed([&] {
            Inline([&] {
                Put(c.name + "(");
                SeparatedList(c.arguments, " ");
                Put(")");
            });
        });
        return;
    }
    Inline([&] {
        Put(c.name + "(");
        Paren(false, [&] { SeparatedList(c.arguments, ", "); });
        Put(")");
    });
    Terminator();
}

void SourceWriterImpl::Return(const ReturnStatement& r) {
    if (Lisp()) {
        Framed([&] {
            Inline([&] {
                Put("return");
                if (r.value) {
                    Put(" ");
                    Statement(*r.value);
                }
            });
        });
        if (!r.value && w.inline_) w.pendingBreak_ = true;
        return;
    }
    Inline([&] {
        Put("return");
        if (r.value) {
            Put(" ");
            Paren(false, [&] { Statement(*r.value); });
        }
    });
    Terminator();
}

void SourceWriterImpl::ConditionNode(const Condition& c) {
    const bool paren = w.parenthesise_;
    const bool several = c.terms.size() > 1;
    Inline([&] {
        if (paren && !Lisp()) Put("(");
        for (std::size_t i = 0; i < c.terms.size(); ++i) {
            if (i > 0) {
                const bool isAnd = i - 1 < c.connectives.size() && c.connectives[i - 1];
                if (Lisp()) {
                    Space();
                    Put(isAnd ? "and " : "or ");
                } else {
                    Put(isAnd ? " && " : " || ");
                }
            }
            const struct Statement& term = *c.terms[i];
            const SyntaxNode* held = term.node.get();
            // In the Lisp syntax a term that is not a plain value is parenthesised when there
            // are several, so that no term runs on into a connective.
            const bool group = Lisp() && held &&
                               (held->Kind() == NodeKind::Condition ||
                                (several && held->Kind() != NodeKind::ComplexValue));
            if (group) Put("(");
            Paren(several, [&] { Statement(term); });
            if (group) Put(")");
        }
        if (paren && !Lisp()) Put(")");
    });
}

template <typename L>
void SourceWriterImpl::Body(const L& body) {
    Indented([&] {
        if (Lisp()) {
            ElementList(body);
        } else {
            CppStatementList(body);
        }
    });
}

// if, else, while, do, for, switch and case.
void SourceWriterImpl::Compound(const SyntaxNode& n) {
    auto condition = [&](const std::unique_ptr<Condition>& c) {
        Inline([&] {
            Paren(false, [&] {
                if (c) ConditionNode(*c);
            });
        });
    };
    if (Lisp()) {
        auto open = [&](auto&& head) {
            if (!w.inline_) Indentation();
            Inline(head);
            // Inline, a space keeps the head from running into the body ("a(" is a call).
            Put(w.inline_ ? " " : "\n");
        };
        auto close = [&](auto&& tail) {
            if (!w.inline_) Indentation();
            Inline(tail);
            if (!w.inline_) Put("\n");
        };
        auto closeParen = [&] { close([&] { Put(")"); }); };
        switch (n.Kind()) {
            case NodeKind::IfStatement: {
                const auto& s = static_cast<const IfStatement&>(n);
                open([&] {
                    Put("(if (");
                    condition(s.condition);
                    Put(")");
                });
                Body(s.body);
                closeParen();
                break;
            }
            case NodeKind::ElseStatement: {
                const auto& s = static_cast<const ElseStatement&>(n);
                open([&] { Put("(else"); });
                Body(s.body);
                closeParen();
                break;
            }
            case NodeKind::WhileLoop: {
                const auto& s = static_cast<const WhileLoop&>(n);
                open([&] {
                    Put("(while (");
                    condition(s.condition);
                    Put(")");
                });
                Body(s.body);
                closeParen();
                break;
            }
            case NodeKind::DoLoop: {
                const auto& s = static_cast<const DoLoop&>(n);
                open([&] { Put("(do "); });
                Body(s.body);
                close([&] {
                    Put(") while (");
                    condition(s.condition);
                    Put(")");
                });
                break;
            }
            case NodeKind::ForLoop: {
                const auto& s = static_cast<const ForLoop&>(n);
                open([&] {
                    Put("(for ");
                    if (s.initialiser) {
                        Block(*s.initialiser);
                    } else {
                        Put("()");
                    }
                    Put(" (");
                    condition(s.condition);
                    Put(") ");
                    if (s.looper) {
                        Block(*s.looper);
                    } else {
                        Put("()");
                    }
                });
                Body(s.body);
                closeParen();
                break;
            }
            case NodeKind::SwitchStatement: {
                const auto& s = static_cast<const SwitchStatement&>(n);
                open([&] {
                    Put("(switch ");
                    if (s.value) Statement(*s.value);
                });
                Body(s.cases);
                closeParen();
                break;
            }
            case NodeKind::CaseStatement: {
                const auto& s = static_cast<const CaseStatement&>(n);
                open([&] {
                    if (s.isDefault) {
                        Put("(default");
                    } else {
                        Put("(case ");
                        if (s.value) Statement(*s.value);
                    }
                });
                Body(s.body);
                closeParen();
                break;
            }
            default:
                break;
        }
        return;
    }
    auto bodyBlock = [&](const StatementList& body) {
        NewLine();
        Put("{");
        Body(body);
        NewLine();
        Put("}");
    };
    switch (n.Kind()) {
        case NodeKind::IfStatement: {
            const auto& s = static_cast<const IfStatement&>(n);
            Put("if (");
            condition(s.condition);
            Put(")");
            bodyBlock(s.body);
            break;
        }
        case NodeKind::ElseStatement:
            Put("else");
            bodyBlock(static_cast<const ElseStatement&>(n).body);
            break;
        case NodeKind::WhileLoop: {
            const auto& s = static_cast<const WhileLoop&>(n);
            Put("while (");
            condition(s.condition);
            Put(")");
            bodyBlock(s.body);
            break;
        }
        case NodeKind::DoLoop: {
            const auto& s = static_cast<const DoLoop&>(n);
            Put("do");
            bodyBlock(s.body);
            Put(" while (");
            condition(s.condition);
            Put(")");
            Terminator();
            break;
        }
        case NodeKind::ForLoop: {
            const auto& s = static_cast<const ForLoop&>(n);
            Put("for (");
            Inline([&] {
                Paren(false, [&] {
                    if (s.initialiser) SeparatedList(s.initialiser->statements, ", ");
                });
            });
            Put("; ");
            condition(s.condition);
            Put("; ");
            Inline([&] {
                Paren(false, [&] {
                    if (s.looper) SeparatedList(s.looper->statements, ", ");
                });
            });
            Put(")");
            bodyBlock(s.body);
            break;
        }
        case NodeKind::SwitchStatement: {
            const auto& s = static_cast<const SwitchStatement&>(n);
            Put("switch (");
            Inline([&] {
                Paren(false, [&] {
                    if (s.value) Statement(*s.value);
                });
            });
            Put(")");
            NewLine();
            Put("{");
            for (const auto& c : s.cases) {
                Saved saved(w);
                Node(*c);
            }
            NewLine();
            Put("}");
            break;
        }
        case NodeKind::CaseStatement: {
            const auto& s = static_cast<const CaseStatement&>(n);
            NewLine();
            if (s.isDefault) {
                Put("default:");
            } else {
                Put("case ");
                Inline([&] {
                    Paren(false, [&] {
                        if (s.value) Statement(*s.value);
                    });
                });
                Put(":");
            }
            Body(s.body);
            break;
        }
        default:
            break;
    }
}

void SourceWriterImpl::Declaration(const VariableDeclaration& d, const PropertyValue* initial) {
    Put(Name(d.name));
    if (d.arraySize >= 2) Put("[" + std::to_string(d.arraySize) + "]");
    // A temporary's initial value is written unless it is the default 0.
    if (initial && !(initial->kind == ValueKind::Number && initial->number == 0) &&
        initial->kind != ValueKind::None) {
        Put(" = ");
        Value(*initial);
    }
}

void SourceWriterImpl::Function(const FunctionDefinition& f, const char* lispHead, bool isPublic,
                                const std::string& className) {
    auto temps = [&](const char* sep) {
        for (std::size_t i = 0; i < f.temporaries.size(); ++i) {
            if (i > 0) Put(sep);
            const PropertyValue* v = i < f.temporaryValues.size() ? &f.temporaryValues[i] : nullptr;
            Declaration(*f.temporaries[i], v);
        }
    };
    if (Lisp()) {
        if (!w.inline_) Indentation();
        Put(lispHead);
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
                temps(", ");
                Put(")\n");
            }
            ElementList(f.body);
        });
        if (!w.inline_) Indentation();
        Put(")\n");
        if (!w.inline_) Put("\n");
        return;
    }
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
            temps(", ");
            Put(";\n");
        }
        CppStatementList(f.body);
    });
    NewLine();
    Put("}");
    if (!w.inline_) Put("\n");
}

void SourceWriterImpl::Class(const ClassDefinition& c) {
    const char* kind = c.isInstance ? "instance " : "class ";
    if (Lisp()) {
        Put(std::string("(") + kind);
        if (c.isPublic) Put("public ");
        Put(Name(c.name));
        if (!c.superclass.empty()) Put(" of " + c.superclass);
        Put("\n");
        Indented([&] {
            if (!w.inline_) Indentation();
            if (c.properties.empty()) {
                Put("(properties)");
            } else {
                Put("(properties\n");
                Indented([&] { ElementList(c.properties); });
                Indentation();
                Put(")");
            }
            if (!w.inline_) Put("\n");
            ElementList(c.methods);
        });
        Put(")\n");
        return;
    }
    Put(kind);
    if (c.isPublic) Put("public ");
    Put(Name(c.name));
    if (!c.superclass.empty()) Put(" : " + c.superclass);
    Put("\n{");
    Indented([&] {
        CppStatementList(c.properties);
        if (!c.properties.empty() && !c.methods.empty()) NewLine();
        for (const auto& m : c.methods) {
            Saved saved(w);
            Node(*m);
        }
    });
    NewLine();
    Put("}\n");
}

void SourceWriterImpl::ScriptNode(const Script& s) {
    if (Lisp()) {
        for (const auto& i : s.includes) Put("(include " + Quoted(i, '"', '"') + ")\n");
        for (const auto& u : s.uses) Put("(use " + Quoted(u, '"', '"') + ")\n");
        // A script without a number or define name has no script line.
        if (s.number != -1) {
            Put("(script " + std::to_string(s.number) + ")\n");
        } else if (!s.numberDefine.empty()) {
            Put("(script " + Name(s.numberDefine) + ")\n");
        }
    } else {
        for (const auto& i : s.includes) Put("include " + Quoted(i, '"', '"') + ";\n");
        NewLine();
        for (const auto& u : s.uses) Put("use " + Quoted(u, '"', '"') + ";\n");
        NewLine();
        if (s.number != -1) {
            Put("script " + std::to_string(s.number) + ";\n");
        } else if (!s.numberDefine.empty()) {
            Put("script " + s.numberDefine + ";\n");
        }
        NewLine();
    }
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
    if (Lisp()) {
        ElementList(s.procedures);
        Put("\n");
        ElementList(s.classes);
    } else {
        CppStatementList(s.procedures);
        CppStatementList(s.classes);
    }
}

void SourceWriterImpl::Node(const SyntaxNode& n) {
    if (!Lisp() && w.inline_ && StatementOnlyInCpp(n)) {
        StatementExpression(n);
        return;
    }
    switch (n.Kind()) {
        case NodeKind::PropertyValue:
            PropertyValueNode(static_cast<const PropertyValue&>(n), false, nullptr);
            break;
        case NodeKind::ComplexValue: {
            const auto& v = static_cast<const ComplexValue&>(n);
            PropertyValueNode(v, true, &v.index);
            break;
        }
        case NodeKind::AssignmentExpression:
            Assignment(static_cast<const AssignmentExpression&>(n));
            break;
        case NodeKind::VariableDeclaration:
            Declaration(static_cast<const VariableDeclaration&>(n), nullptr);
            break;
        case NodeKind::Define: {
            const auto& d = static_cast<const Define&>(n);
            if (Lisp()) {
                Put("(define " + Name(d.label) + " " + std::to_string(d.value) + ")\n");
            } else {
                Put("define " + d.label + " " + std::to_string(d.value) + ";\n");
            }
            break;
        }
        case NodeKind::ScriptVariable: {
            const auto& v = static_cast<const ScriptVariable&>(n);
            Put(Lisp() ? "(local " : "var ");
            Declaration(v.declaration, nullptr);
            if (v.initialValues.size() == 1) {
                Put(" = ");
                Value(v.initialValues.front());
            } else if (!v.initialValues.empty()) {
                Put(" = (");
                for (std::size_t i = 0; i < v.initialValues.size(); ++i) {
                    if (i > 0) Put(Lisp() ? " " : ", ");
                    Value(v.initialValues[i]);
                }
                Put(")");
            }
            Put(Lisp() ? ")\n" : ";\n");
            break;
        }
        case NodeKind::ClassProperty: {
            const auto& p = static_cast<const ClassProperty&>(n);
            if (Lisp()) {
                Framed([&] {
                    Put(Name(p.name) + " ");
                    Value(p.value);
                });
            } else {
                Put(Name(p.name) + " = ");
                Value(p.value);
                Put(";");
            }
            break;
        }
        case NodeKind::Statement:
            Statement(static_cast<const struct Statement&>(n));
            break;
        case NodeKind::MethodDefinition: {
            const auto& m = static_cast<const MethodDefinition&>(n);
            Function(m, "(method ", false, {});
            break;
        }
        case NodeKind::ProcedureDefinition: {
            const auto& p = static_cast<const ProcedureDefinition&>(n);
            Function(p, "(procedure ", p.isPublic, p.className);
            break;
        }
        case NodeKind::ClassDefinition:
            Class(static_cast<const ClassDefinition&>(n));
            break;
        case NodeKind::Synonym: {
            const auto& s = static_cast<const Synonym&>(n);
            const std::string pair =
                Quoted(s.word, '\'', '\'') + " = " + Quoted(s.replacement, '\'', '\'');
            Put(Lisp() ? "(synonyms " + pair + ")\n" : "synonym " + pair + ";\n");
            break;
        }
        case NodeKind::CodeBlock:
            Block(static_cast<const CodeBlock&>(n));
            break;
        case NodeKind::SendParam:
            Param(static_cast<const SendParam&>(n), nullptr);
            break;
        case NodeKind::LValue:
            LValueNode(static_cast<const LValue&>(n));
            break;
        case NodeKind::SendCall:
            Send(static_cast<const SendCall&>(n));
            break;
        case NodeKind::ProcedureCall:
            Call(static_cast<const ProcedureCall&>(n));
            break;
        case NodeKind::Condition:
            ConditionNode(static_cast<const Condition&>(n));
            break;
        case NodeKind::IfStatement:
        case NodeKind::ElseStatement:
        case NodeKind::CaseStatement:
        case NodeKind::SwitchStatement:
        case NodeKind::ForLoop:
        case NodeKind::WhileLoop:
        case NodeKind::DoLoop:
            Compound(n);
            break;
        case NodeKind::ReturnStatement:
            Return(static_cast<const ReturnStatement&>(n));
            break;
        case NodeKind::BinaryOperation:
            Binary(static_cast<const BinaryOperation&>(n));
            break;
        case NodeKind::UnaryOperation:
            Unary(static_cast<const UnaryOperation&>(n));
            break;
        case NodeKind::BreakStatement:
            if (Lisp()) {
                Framed([&] { Put("break"); });
            } else {
                Put("break");
                Terminator();
            }
            break;
        case NodeKind::RestStatement:
            if (Lisp()) {
                Framed([&] { Put("rest " + static_cast<const RestStatement&>(n).name); });
            } else {
                Put("rest " + static_cast<const RestStatement&>(n).name);
                Terminator();
            }
            break;
        case NodeKind::Script:
            ScriptNode(static_cast<const Script&>(n));
            break;
        case NodeKind::AsmBlock:
            Asm(static_cast<const AsmBlock&>(n));
            break;
        case NodeKind::Comment: {
            const auto& c = static_cast<const Comment&>(n);
            if (Lisp()) {
                Framed([&] { Put(c.text); });
            } else {
                Put(c.text);
                Terminator();
            }
            break;
        }
    }
}

void SourceWriter::Write(const SyntaxNode& node) {
    SourceWriterImpl{*this}.Node(node);
}

std::string WriteSource(const Script& script, SourceSyntax syntax) {
    SourceWriter w(syntax);
    w.Write(script);
    return w.Text();
}

SourceSyntax SyntaxOf(ScriptLanguage language) {
    return language == ScriptLanguage::Cpp ? SourceSyntax::Cpp : SourceSyntax::Lisp;
}

}  // namespace wf
