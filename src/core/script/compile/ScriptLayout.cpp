/*
 * Lays out one script resource from its objects, strings, saids, locals and code. Writer::Run
 * writes the blocks in a fixed order (synonyms, exports, code, strings, saids, classes, instances,
 * locals, relocations, then the end word), leaving out synonyms, strings, saids and locals when
 * there are none. Code space and export slots are reserved as zeros first and filled at the end,
 * once every string, said and instance offset is known. PlaceObjects computes instance addresses
 * with BlockSize before any object is written, so values and code may name an instance written
 * later. Each word that holds an offset into the resource is recorded for the relocation block,
 * and problems are gathered in the result.
 */
#include "core/script/compile/ScriptLayout.h"

#include <algorithm>

#include "core/script/format/ObjectFile.h"
#include "core/script/format/ScriptFormat.h"

namespace wf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The selectors of the four properties every object starts with (species, superClass, -info-
// and name): the interpreter reads those four by position and relies on these numbers.
constexpr std::uint16_t kStandardPropertySelectors[] = {kSpeciesSelector, kSuperClassSelector,
                                                        kInfoSelector, kNameSelector};

// Little-endian; bits above the low 16 are dropped, so 0x1234 is written as 0x34, 0x12.
void PutWord(Bytes& out, std::size_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
}
// Overwrites a word already written; pos + 1 must lie inside out.
void PatchWord(Bytes& out, std::size_t pos, std::size_t w) {
    out[pos] = static_cast<std::uint8_t>(w & 0xFF);
    out[pos + 1] = static_cast<std::uint8_t>((w >> 8) & 0xFF);
}
// Starts a block; returns the position of its size word.
std::size_t BeginBlock(Bytes& out, ScriptBlockType type) {
    PutWord(out, static_cast<std::uint16_t>(type));
    PutWord(out, 0);
    // The size word sits right after the type word, which is why EndBlock looks two bytes back for
    // the block's start.
    return out.size() - 2;
}
// Pads the block to an even size and writes its size (header included).
void EndBlock(Bytes& out, std::size_t sizePos) {
    if (out.size() % 2 != 0) out.push_back(0);
    // The size counts from the type word: a block whose type is at 10 and that ends at 30 gets
    // size 20.
    PatchWord(out, sizePos, out.size() - (sizePos - 2));
}

// The four standard properties plus the declared ones.
std::size_t PropertyCount(const LayoutObject& o) {
    return 4 + o.properties.size();
}
std::size_t BlockSize(const LayoutObject& o, bool isClass) {
    const std::size_t n = PropertyCount(o), m = o.methods.size();
    // Must equal what WriteObject writes. kObjectAddressOffset covers the bytes before the species
    // word, then come n property words (a class adds n selector words), the method count, m
    // selectors, a zero word and m offsets. An instance with 2 properties and 1 method takes
    // kObjectAddressOffset + 20 bytes.
    return kObjectAddressOffset + 2 * n + (isClass ? 2 * n : 0) + 2 + 2 * m + 2 + 2 * m;
}

class Writer {
  public:
    Writer(const ScriptLayoutInput& in, CodeList& code, ScriptLayoutResult& r)
        : in_(in), code_(code), r_(r), out_(r.bytes) {}

    void Run() {
        CollectStrings();
        // Laying out the code first gives code_.Size(), which the code block needs to reserve its
        // space.
        code_.Layout();
        if (!in_.synonyms.empty()) WriteSynonyms();
        WriteExportsHeader();
        WriteCodeSpace();
        WriteStrings();
        WriteSaids();
        // Must come before any WriteObject, since a property value or a local may name an instance
        // written after it.
        PlaceObjects();
        for (const LayoutObject& c : in_.classes) WriteObject(c, true);
        for (const LayoutObject& i : in_.instances) WriteObject(i, false);
        if (in_.hasLocals) WriteLocals();
        WriteRelocations();
        PutWord(out_, static_cast<std::uint16_t>(ScriptBlockType::End));
        // Code and exports are filled last because they hold offsets of strings, saids, instances
        // and code that exist only now.
        FillCode();
        FillExports();
        // Too large a script is reported as a problem; the bytes are still returned.
        if (out_.size() > kMaxScriptSize) {
            Problem("The script is " + std::to_string(out_.size()) +
                    " bytes long; a script can be at most " + std::to_string(kMaxScriptSize) +
                    " bytes.");
        }
    }

  private:
    void Problem(std::string message, std::uint32_t position = 0) {
        r_.problems.push_back({position, std::move(message)});
    }

    void CollectStrings() {
        for (const LayoutItem& item : in_.codeItems) {
            // Map keys drop duplicates, so each distinct text is written once and shared.
            if (item.kind == LayoutItem::Kind::String) strings_[item.text] = 0;
        }
        auto value = [this](const LayoutValue& v) {
            if (v.kind == LayoutValue::Kind::String) strings_[v.text] = 0;
        };
        for (const auto* list : {&in_.classes, &in_.instances}) {
            for (const LayoutObject& o : *list) {
                // Every object's name is stored as a string, since its name property points at
                // one.
                strings_[o.name] = 0;
                for (const LayoutProperty& p : o.properties) value(p.value);
            }
        }
        for (const LayoutValue& v : in_.locals) value(v);
    }

    void WriteSynonyms() {
        const std::size_t sizePos = BeginBlock(out_, ScriptBlockType::Synonyms);
        for (const auto& [word, replacement] : in_.synonyms) {
            PutWord(out_, word);
            PutWord(out_, replacement);
        }
        EndBlock(out_, sizePos);
    }

    void WriteExportsHeader() {
        // One slot per public procedure and per public instance; FillExports later writes the
        // instances first, then the procedures.
        std::size_t count = in_.publicProcedures.size();
        for (const LayoutObject& i : in_.instances) count += i.isPublic ? 1 : 0;
        const std::size_t sizePos = BeginBlock(out_, ScriptBlockType::Exports);
        PutWord(out_, count);
        exportsPos_ = out_.size();
        for (std::size_t i = 0; i < count; ++i) PutWord(out_, 0);
        EndBlock(out_, sizePos);
    }

    void WriteCodeSpace() {
        const std::size_t sizePos = BeginBlock(out_, ScriptBlockType::Code);
        // Offsets of code are relative to here; FillCode copies the encoded bytes to this
        // position.
        codeStart_ = out_.size();
        out_.resize(out_.size() + code_.Size(), 0);
        EndBlock(out_, sizePos);
    }

    void WriteStrings() {
        if (strings_.empty()) return;
        const std::size_t sizePos = BeginBlock(out_, ScriptBlockType::Strings);
        // A std::map orders the texts by their bytes, not by first use; each offset is a position
        // in the whole resource.
        for (auto& [text, offset] : strings_) {  // a std::map keeps byte order
            offset = out_.size();
            out_.insert(out_.end(), text.begin(), text.end());
            out_.push_back(0);
        }
        EndBlock(out_, sizePos);
    }

    void WriteSaids() {
        if (in_.saids.empty()) return;
        const std::size_t sizePos = BeginBlock(out_, ScriptBlockType::Said);
        for (const auto& [text, bytes] : in_.saids) {
            // The said's offset in the resource, which values and code refer to.
            saidOffsets_[text] = out_.size();
            out_.insert(out_.end(), bytes.begin(), bytes.end());
        }
        EndBlock(out_, sizePos);
    }

    void PlaceObjects() {
        std::size_t pos = out_.size();
        // Classes are written before instances, so the first instance starts after the last class
        // block.
        for (const LayoutObject& c : in_.classes) pos += BlockSize(c, true);
        for (const LayoutObject& i : in_.instances) {
            // The first instance of a name keeps its address; a second one only produces the
            // problem.
            if (!instanceAddresses_.emplace(i.name, pos + kObjectAddressOffset).second) {
                Problem("Internal compiler error - two instances are named '" + i.name + "'.");
            }
            pos += BlockSize(i, false);
        }
    }

    // The word a value is written as; a relocated value records its position.
    std::size_t ValueWord(const LayoutValue& v, std::size_t at) {
        switch (v.kind) {
            case LayoutValue::Kind::Number:
                return v.number;
            case LayoutValue::Kind::String:
                relocations_.push_back(at);
                // CollectStrings has gathered every string of properties and locals, so at finds
                // each one.
                return strings_.at(v.text);
            case LayoutValue::Kind::Said: {
                relocations_.push_back(at);
                const auto it = saidOffsets_.find(v.text);
                if (it != saidOffsets_.end()) return it->second;
                Problem("Internal compiler error - the said string '" + v.text +
                        "' was not encoded.");
                // A missing said or instance is written as 0 but its position stays in the
                // relocations.
                return 0;
            }
            case LayoutValue::Kind::Object: {
                relocations_.push_back(at);
                const auto it = instanceAddresses_.find(v.text);
                if (it != instanceAddresses_.end()) return it->second;
                Problem("Internal compiler error - there is no instance '" + v.text + "'.");
                return 0;
            }
        }
        return 0;
    }

    void WriteObject(const LayoutObject& o, bool isClass) {
        const std::size_t n = PropertyCount(o);
        const std::size_t sizePos =
            BeginBlock(out_, isClass ? ScriptBlockType::Class : ScriptBlockType::Object);
        PutWord(out_, kObjectMagic);
        PutWord(out_, 0);  // local variable offset: set by the interpreter
        // 2 plus two bytes per property, or four for a class, whose selectors follow its values.
        PutWord(out_, 2 + (isClass ? 4 : 2) * n);
        PutWord(out_, n);
        const std::size_t address = out_.size();
        // The address of a public instance, kept in write order for its export slot.
        if (!isClass && o.isPublic) instanceExports_.push_back(address);
        PutWord(out_, o.species);
        PutWord(out_, o.superClass);
        PutWord(out_, isClass ? kClassInfo : 0);
        // The name word holds a string offset, so it is relocated like any other string value.
        relocations_.push_back(out_.size());
        PutWord(out_, strings_.at(o.name));
        for (const LayoutProperty& p : o.properties) {
            // The word's own position is passed, so a relocated value records where it lies.
            PutWord(out_, ValueWord(p.value, out_.size()));
        }
        if (isClass) {
            for (std::uint16_t s : kStandardPropertySelectors) PutWord(out_, s);
            for (const LayoutProperty& p : o.properties) PutWord(out_, p.selector);
        }
        PutWord(out_, o.methods.size());
        for (const LayoutMethod& m : o.methods) PutWord(out_, m.selector);
        // A zero word separates the method selectors from their code offsets.
        PutWord(out_, 0);
        for (const LayoutMethod& m : o.methods) {
            const auto offset = code_.OffsetOf(m.entry);
            if (!offset) {
                Problem("Internal compiler error - a method of '" + o.name + "' has no code.");
            }
            // Method entries are offsets in the whole resource; one with no code is reported and
            // written as codeStart_.
            PutWord(out_, codeStart_ + offset.value_or(0));
        }
        EndBlock(out_, sizePos);
        // Kept as a 16-bit address, so one above 0xFFFF is cut.
        r_.addresses[o.name] = static_cast<std::uint16_t>(address);
    }

    void WriteLocals() {
        const std::size_t sizePos = BeginBlock(out_, ScriptBlockType::Locals);
        for (const LayoutValue& v : in_.locals) PutWord(out_, ValueWord(v, out_.size()));
        EndBlock(out_, sizePos);
    }

    void WriteRelocations() {
        const std::size_t sizePos = BeginBlock(out_, ScriptBlockType::Relocation);
        // The count, then each recorded position; the result keeps the same positions as 16-bit
        // words.
        PutWord(out_, relocations_.size());
        for (std::size_t at : relocations_) {
            PutWord(out_, at);
            r_.relocations.push_back(static_cast<std::uint16_t>(at));
        }
        EndBlock(out_, sizePos);
    }

    void FillCode() {
        const CodeBytes code =
            code_.Encode(codeStart_, [this](std::uint32_t key) -> std::optional<std::size_t> {
                if (key >= in_.codeItems.size()) return std::nullopt;
                const LayoutItem& item = in_.codeItems[key];
                const auto find = [](const auto& map,
                                     const std::string& text) -> std::optional<std::size_t> {
                    const auto it = map.find(text);
                    if (it == map.end()) return std::nullopt;
                    return it->second;
                };
                switch (item.kind) {
                    case LayoutItem::Kind::String:
                        return find(strings_, item.text);
                    case LayoutItem::Kind::Said:
                        return find(saidOffsets_, item.text);
                    case LayoutItem::Kind::Object:
                        return find(instanceAddresses_, item.text);
                }
                return std::nullopt;
            });
        std::copy(code.bytes.begin(), code.bytes.end(),
                  out_.begin() + static_cast<std::ptrdiff_t>(codeStart_));
        // The encoder's problems are passed on with their positions.
        for (const CodeProblem& p : code.problems) Problem(p.message, p.position);
    }

    void FillExports() {
        // Instances first, then procedures, matching the slot count WriteExportsHeader reserved.
        std::size_t at = exportsPos_;
        for (std::size_t address : instanceExports_) {
            PatchWord(out_, at, address);
            at += 2;
        }
        for (const Label& proc : in_.publicProcedures) {
            const auto offset = code_.OffsetOf(proc);
            if (!offset) Problem("Internal compiler error - a public procedure has no code.");
            PatchWord(out_, at, codeStart_ + offset.value_or(0));
            at += 2;
        }
    }

    const ScriptLayoutInput& in_;
    CodeList& code_;
    ScriptLayoutResult& r_;
    Bytes& out_;
    std::map<std::string, std::size_t> strings_;  ///< text -> offset, in byte order
    std::map<std::string, std::size_t> saidOffsets_;
    std::map<std::string, std::size_t> instanceAddresses_;
    std::vector<std::size_t> instanceExports_;
    std::vector<std::size_t> relocations_;
    std::size_t exportsPos_ = 0;
    std::size_t codeStart_ = 0;
};

}  // namespace

// All problems and addresses are in the returned result; the code list is changed by its Layout
// and Encode calls.
ScriptLayoutResult LayOutScript(const ScriptLayoutInput& input, CodeList& code) {
    ScriptLayoutResult result;
    Writer(input, code, result).Run();
    return result;
}

}  // namespace wf
