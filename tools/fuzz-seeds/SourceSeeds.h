#pragma once
// The seeds of the grammar targets: the template game's, the samples' and the shared header's
// sources, each as its own syntax and converted to the other.

#include <filesystem>
#include <string>

/// Writes the grammar targets' seeds from the sources under `data` into `out`/TARGET/.
/// Returns false (after saying why on stderr) when a source cannot be read or does not parse.
bool WriteSourceSeeds(const std::filesystem::path& data, const std::filesystem::path& out);
