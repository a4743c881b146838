/*
 * Spells the pieces both syntax writers share into the output string: numbers, escaped quoted
 * text, names that fall back to braces, typed values, lvalues, declarations and assembly lines.
 * Everything goes through Put, which also clears a pending line break. Space is where a pending
 * break becomes a new line indented one step further.
 */
#include "core/script/parse/SourceWalk.h"

#include <cstdio>

#include "core/script/parse/ParseRule.h"

namespace wf {

void SourceWalk::Space() {
    if (pendingBreak_) {
        out_.push_back('\n');
        Indentation();
        // The four extra spaces indent the continuation one step past the current indentation.
        out_.append("    ");
        pendingBreak_ = false;
    } else {
        out_.push_back(' ');
    }
}

std::string SourceWalk::Number(std::uint16_t n, bool hex) {
    char buf[16];
    if (hex) {
        // Hex gives four zero-padded digits after '$': 255 gives "$00ff", while decimal gives
        // "255".
        std::snprintf(buf, sizeof buf, "$%04x", n);
    } else {
        std::snprintf(buf, sizeof buf, "%u", n);
    }
    return buf;
}

std::string SourceWalk::Quoted(const std::string& text, char open, char close) {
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

namespace {
bool NeedsBraces(const std::string& t) {
    // An empty name is braced, giving "{}"; so is a name starting with a digit, such as "2x".
    if (t.empty() || !(IsLetter(t.front()) || t.front() == '_')) return true;
    for (char c : t) {
        if (!IsLetter(c) && !IsDigit(c) && c != '_') return true;
    }
    return false;
}
}  // namespace

std::string SourceWalk::Name(const std::string& text) {
    return NeedsBraces(text) ? Quoted(text, '{', '}') : text;
}

void SourceWalk::Value(const ValueFields& v) {
    switch (v.kind) {
        case ValueKind::String:
        // Resource strings are spelled exactly like plain strings.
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

void SourceWalk::WriteStatement(const Statement& s) {
    // A null node writes a visible marker instead of being dereferenced.
    if (!s.node) {
        Put("ERROR - EMPTY STATEMENT");
        return;
    }
    Node(*s.node);
}

void SourceWalk::WriteLValue(const LValue& lv) {
    Put(Name(lv.name));
    if (lv.index) {
        Put("[");
        // The index is written inline, so no terminator or line break appears between the
        // brackets; Saved restores the flag afterwards.
        Inline([&] { WriteStatement(*lv.index); });
        Put("]");
    }
}

void SourceWalk::Declaration(const VariableDeclaration& d, const PropertyValue* initial) {
    Put(Name(d.name));
    // A size of 0 or 1 writes no brackets, and 3 gives "name[3]".
    if (d.arraySize >= 2) Put("[" + std::to_string(d.arraySize) + "]");
    if (initial && !(initial->kind == ValueKind::Number && initial->number == 0) &&
        initial->kind != ValueKind::None) {
        Put(" = ");
        Value(*initial);
    }
}

void SourceWalk::WriteAsmLines(const AsmBlock& a, bool bracedNames) {
    auto operand = [&](const AsmOperand& o) {
        switch (o.kind) {
            case AsmOperand::Kind::Number:
                // Numbers are decimal here, unlike Number, which can write hex.
                return std::to_string(o.number);
            case AsmOperand::Kind::Name:
                return bracedNames ? Name(o.text) : o.text;
            case AsmOperand::Kind::String:
                return Quoted(o.text, '"', '"');
            case AsmOperand::Kind::Said:
                return Quoted(o.text, '\'', '\'');
        }
        // Reached only for a kind outside the switch, and gives an empty operand.
        return std::string();
    };
    for (const AsmLine& line : a.lines) {
        // Each line begins with its own line break, so the block starts on a fresh line after
        // whatever came before.
        Put("\n");
        Indentation();
        if (!line.mnemonic.empty()) {
            Put("    " + line.mnemonic);
            for (const AsmOperand& o : line.operands) Put(" " + operand(o));
        } else {
            Put(line.label + ":");
        }
    }
}

}  // namespace wf
