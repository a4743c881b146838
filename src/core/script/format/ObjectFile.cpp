/*
 * Converts between the object file model and its bytes, and loads, saves and dumps it. Writing
 * goes through Lay, which writes the export, class, variable and address sections to separate
 * streams. It then chooses the header size by whether any address property exists and derives each
 * section offset from the sizes before it. Reading takes the header one count/offset pair at a
 * time, seeking into each section and back, and rebuilds the four standard properties that the
 * class records leave out. WriteObjectFile and WithWrittenOffsets share Lay, so the offsets they
 * report match the bytes written.
 */
#include "core/script/format/ObjectFile.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteStream.h"
#include "core/base/FileIo.h"
#include "core/script/format/HexText.h"

namespace wf {
namespace {

constexpr std::uint8_t kMagic[] = {'S', 'C', 'O'};

// Reads a word holding the stored byte count (text length + 1), then that many bytes. Bytes from
// the first NUL on are consumed but dropped, so reading ends after the whole stored run. Example:
// count 4 then 'e', 'g', 'o', 0 gives "ego". Fails when the word or the bytes it counts are not
// there.
bool ReadString(ByteReader& in, std::string& text) {
    const std::uint16_t stored = in.Word();
    if (in.Failed() || !in.Has(stored)) return false;
    text.clear();
    bool ended = false;
    for (std::uint16_t i = 0; i < stored; ++i) {
        const std::uint8_t c = in.Byte();
        if (c == 0) ended = true;
        if (!ended) text.push_back(static_cast<char>(c));
    }
    return true;
}

void WriteString(ByteStream& out, const std::string& text) {
    out.WriteWord(static_cast<std::uint16_t>(text.size() + 1));
    out.WriteText(text);
    out.WriteByte(0);
}

// The written bytes and the header's section offsets, which are 0 for a section with no entries.
struct Layout {
    std::vector<std::uint8_t> bytes;
    std::uint16_t exportsOffset = 0, classesOffset = 0, variablesOffset = 0, addressesOffset = 0;
};

// Each section is written to its own stream first. The header is 22 bytes, or 26 with an address
// section, and whether there is one is known only after every property has been scanned. Offsets
// are then summed from the header end: with no addresses and one export "ego" numbered 0, exports
// start at 22 and take 2 + 2 + 4 = 8 bytes, so classes start at 30. A failure leaves the value at
// its defaults, with no bytes and zero offsets.
Valued<Layout> Lay(const ObjectFile& file) {
    Valued<Layout> out;
    auto fail = [&out](const std::string& why) {
        out.result = Result::Fail(kInvalidArg, why);
        return out;
    };
    if (file.exports.size() > 0xFFFF || file.classes.size() > 0xFFFF ||
        file.variables.size() > 0xFFFF) {
        return fail("The object file has too many entries.");
    }
    ByteStream exports, classes, variables, addresses;
    std::size_t addressCount = 0;
    for (const ObjectFileExport& e : file.exports) {
        exports.WriteWord(e.number);
        WriteString(exports, e.name);
    }
    for (std::size_t ci = 0; ci < file.classes.size(); ++ci) {
        const ObjectFileClass& c = file.classes[ci];
        // The record stores only the properties after the standard four, so a class needs at least
        // those; the count written below subtracts them.
        if (c.properties.size() < kStandardPropertyCount) {
            return fail("Class " + c.name + " lacks the standard properties.");
        }
        if (c.properties.size() > 0xFFFF)
            return fail("Class " + c.name + " has too many properties.");
        // Address pairs index properties from the first standard one, as ReadObjectFile does after
        // rebuilding them.
        for (std::size_t pi = 0; pi < c.properties.size(); ++pi) {
            if (!c.properties[pi].address) continue;
            addresses.WriteWord(static_cast<std::uint16_t>(ci));
            addresses.WriteWord(static_cast<std::uint16_t>(pi));
            ++addressCount;
        }
        // Record: name, extra property count, method count, species, superclass, the extra
        // (selector, value) pairs, then method selectors. Values of the four standard properties
        // are not stored; the reader rebuilds them from species and superclass.
        WriteString(classes, c.name);
        classes.WriteWord(static_cast<std::uint16_t>(c.properties.size() - kStandardPropertyCount));
        classes.WriteWord(static_cast<std::uint16_t>(c.methods.size()));
        classes.WriteWord(c.species);
        classes.WriteWord(c.superclass);
        for (std::size_t i = kStandardPropertyCount; i < c.properties.size(); ++i) {
            classes.WriteWord(c.properties[i].selector);
            classes.WriteWord(c.properties[i].value);
        }
        for (std::uint16_t m : c.methods) classes.WriteWord(m);
    }
    for (const std::string& v : file.variables) WriteString(variables, v);

    // Checked after the loop, since every class adds to the one address count.
    if (addressCount > 0xFFFF) return fail("The object file has too many entries.");
    const bool hasAddresses = addressCount > 0;
    const std::size_t exportsAt =
        hasAddresses ? kObjectFileHeaderSizeWithAddresses : kObjectFileHeaderSize;
    const std::size_t classesAt = exportsAt + exports.Size();
    const std::size_t variablesAt = classesAt + classes.Size();
    const std::size_t addressesAt = variablesAt + variables.Size();
    // The end of the last section must fit in a word, which keeps every offset below it in range
    // too.
    if (addressesAt + addresses.Size() > 0xFFFF) return fail("The object file is too large.");
    Layout& l = out.value;
    l.exportsOffset = file.exports.empty() ? 0 : static_cast<std::uint16_t>(exportsAt);
    l.classesOffset = file.classes.empty() ? 0 : static_cast<std::uint16_t>(classesAt);
    l.variablesOffset = file.variables.empty() ? 0 : static_cast<std::uint16_t>(variablesAt);
    l.addressesOffset = hasAddresses ? static_cast<std::uint16_t>(addressesAt) : 0;

    // The second version byte is set from the address properties, whatever the model holds, so it
    // agrees with whether the header carries the address pair.
    std::array<std::uint8_t, 5> version = file.version;
    version[1] = hasAddresses ? kObjectFileAddressVersion : 0;
    ByteStream b;
    // Header order must match ReadObjectFile: magic, version, script, then count and offset for
    // exports, classes and variables, and for addresses only when there are any.
    b.WriteBytes(kMagic);
    b.WriteBytes(version);
    b.WriteWord(file.script);
    b.WriteWord(static_cast<std::uint16_t>(file.exports.size()));
    b.WriteWord(l.exportsOffset);
    b.WriteWord(static_cast<std::uint16_t>(file.classes.size()));
    b.WriteWord(l.classesOffset);
    b.WriteWord(static_cast<std::uint16_t>(file.variables.size()));
    b.WriteWord(l.variablesOffset);
    if (hasAddresses) {
        b.WriteWord(static_cast<std::uint16_t>(addressCount));
        b.WriteWord(l.addressesOffset);
    }
    b.WriteBytes(exports.Bytes());
    b.WriteBytes(classes.Bytes());
    b.WriteBytes(variables.Bytes());
    b.WriteBytes(addresses.Bytes());
    l.bytes = b.Take();
    return out;
}

}  // namespace

// With duplicate numbers, the first export listed wins.
std::string ObjectFile::ExportName(std::uint16_t number) const {
    for (const ObjectFileExport& e : exports) {
        if (e.number == number) return e.name;
    }
    return {};
}

// Same order as kStandardProperties; -info- holds kClassInfo and name holds 0.
std::vector<ObjectFileProperty> StandardProperties(std::uint16_t species,
                                                   std::uint16_t superclass) {
    return {{kSpeciesSelector, species},
            {kSuperClassSelector, superclass},
            {kInfoSelector, kClassInfo},
            {kNameSelector, 0}};
}

// Each header count/offset pair is read and the position after it remembered. The section is then
// read at its offset and the position restored for the next pair. The pairs are adjacent in the
// header, so without the return seek, section bytes would be read as header. Failures return
// kInvalidData with a partly filled value.
Valued<ObjectFile> ReadObjectFile(std::span<const std::uint8_t> data) {
    Valued<ObjectFile> out;
    ObjectFile& f = out.value;
    ByteReader in(data);
    auto corrupt = [&out]() {
        out.result = Result::Fail(kInvalidData, "The object file is cut short.");
        return out;
    };
    in.Skip(3);
    for (std::uint8_t& v : f.version) v = in.Byte();
    f.script = in.Word();
    const std::uint16_t exportCount = in.Word();
    f.exportsOffset = in.Word();
    if (in.Failed()) return corrupt();
    std::size_t back = in.Position();
    in.Seek(f.exportsOffset);
    for (std::uint16_t i = 0; i < exportCount; ++i) {
        ObjectFileExport e;
        e.number = in.Word();
        if (!ReadString(in, e.name)) return corrupt();
        f.exports.push_back(std::move(e));
    }
    in.Seek(back);
    const std::uint16_t classCount = in.Word();
    f.classesOffset = in.Word();
    if (in.Failed()) return corrupt();
    back = in.Position();
    in.Seek(f.classesOffset);
    for (std::uint16_t i = 0; i < classCount; ++i) {
        ObjectFileClass c;
        if (!ReadString(in, c.name)) return corrupt();
        const std::uint16_t extra = in.Word();
        const std::uint16_t methods = in.Word();
        c.species = in.Word();
        c.superclass = in.Word();
        // Checks the whole run of property pairs and method words at once, with the size computed
        // in size_t, so the loops below read without checking each word.
        if (in.Failed() || !in.Has(std::size_t{extra} * 4 + std::size_t{methods} * 2)) {
            return corrupt();
        }
        // Rebuilt ahead of the extra pairs so that property indices line up with the writer's
        // address pairs.
        c.properties = StandardProperties(c.species, c.superclass);
        for (std::uint16_t p = 0; p < extra; ++p) {
            const std::uint16_t selector = in.Word();
            c.properties.push_back({selector, in.Word()});
        }
        for (std::uint16_t m = 0; m < methods; ++m) c.methods.push_back(in.Word());
        f.classes.push_back(std::move(c));
    }
    in.Seek(back);
    const std::uint16_t variableCount = in.Word();
    f.variablesOffset = in.Word();
    if (in.Failed()) return corrupt();
    back = in.Position();
    in.Seek(f.variablesOffset);
    for (std::uint16_t i = 0; i < variableCount; ++i) {
        std::string name;
        if (!ReadString(in, name)) return corrupt();
        f.variables.push_back(std::move(name));
    }
    // A second version byte below kObjectFileAddressVersion marks the shorter header with no
    // address pair, so reading ends after the variables.
    if (f.version[1] < kObjectFileAddressVersion) return out;
    in.Seek(back);
    const std::uint16_t addressCount = in.Word();
    f.addressesOffset = in.Word();
    if (in.Failed()) return corrupt();
    in.Seek(f.addressesOffset);
    for (std::uint16_t i = 0; i < addressCount; ++i) {
        const std::uint16_t classIndex = in.Word();
        const std::uint16_t propertyIndex = in.Word();
        if (in.Failed()) return corrupt();
        // Indices 0 to 3 name standard properties; a class index past the classes or a property
        // index past the rebuilt list fails.
        if (classIndex >= f.classes.size() ||
            propertyIndex >= f.classes[classIndex].properties.size()) {
            out.result = Result::Fail(kInvalidData, "The object file names a missing property.");
            return out;
        }
        f.classes[classIndex].properties[propertyIndex].address = true;
    }
    return out;
}

Valued<std::vector<std::uint8_t>> WriteObjectFile(const ObjectFile& file) {
    Valued<Layout> l = Lay(file);
    return {l.result, std::move(l.value.bytes)};
}

// Lays the file out only for its offsets; when layout fails, they come back as 0.
ObjectFile WithWrittenOffsets(const ObjectFile& file) {
    ObjectFile f = file;
    Valued<Layout> l = Lay(file);
    f.exportsOffset = l.value.exportsOffset;
    f.classesOffset = l.value.classesOffset;
    f.variablesOffset = l.value.variablesOffset;
    f.addressesOffset = l.value.addressesOffset;
    return f;
}

Valued<ObjectFile> LoadObjectFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (ResultCode rc = ReadWholeFile(path, bytes).code; Failed(rc)) {
        return {Result::Fail(rc, "Unable to open '" + path.string() + "': " + ResultMessage(rc)),
                {}};
    }
    Valued<ObjectFile> f = ReadObjectFile(bytes);
    // A parse failure keeps its code, but the message is replaced by one naming the path.
    if (!f) f.result.message = "'" + path.string() + "' is corrupt.";
    return f;
}

Result SaveObjectFile(const std::filesystem::path& path, const ObjectFile& file) {
    Valued<std::vector<std::uint8_t>> bytes = WriteObjectFile(file);
    if (!bytes) return bytes.result;
    if (ResultCode rc = WriteFileAtomic(path, bytes.value).code; Failed(rc)) {
        return Result::Fail(rc, "Unable to write '" + path.string() + "': " + ResultMessage(rc));
    }
    return Result::Success();
}

std::string DumpObjectFile(const ObjectFile& file) {
    std::string out = "SCO object file.\nversion ";
    // Only the first four version bytes are printed, joined by '-'.
    for (int i = 0; i < 4; ++i) {
        if (i) out += '-';
        out += std::to_string(file.version[i]);
    }
    out += "\nscript " + std::to_string(file.script) + "\n\n";
    out += std::to_string(file.exports.size()) + " exports at $" + Hex(file.exportsOffset) + "\n";
    for (const ObjectFileExport& e : file.exports) {
        out += e.name + " at " + std::to_string(e.number) + "\n";
    }
    out += std::to_string(file.classes.size()) + " classes at $" + Hex(file.classesOffset) + "\n";
    for (const ObjectFileClass& c : file.classes) {
        out += "class " + c.name + "\n    species: " + std::to_string(c.species) +
               "  super: " + std::to_string(c.superclass) + "\n";
        out += std::to_string(c.properties.size()) + " properties:\n";
        // Address properties print "(address)" in place of their unused value.
        for (const ObjectFileProperty& p : c.properties) {
            out += "    " + std::to_string(p.selector) + " = " +
                   (p.address ? std::string("(address)") : std::to_string(p.value)) + "\n";
        }
        out += std::to_string(c.methods.size()) + " methods:\n";
        for (std::uint16_t m : c.methods) out += "    " + std::to_string(m) + "\n";
    }
    out += std::to_string(file.variables.size()) + " variables at $" + Hex(file.variablesOffset) +
           "\n";
    for (const std::string& v : file.variables) out += v + "\n";
    return out;
}

}  // namespace wf
