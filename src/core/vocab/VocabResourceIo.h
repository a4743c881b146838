#pragma once
// Loading and saving text resources and the parser vocabulary through the game's resource map.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"
#include "core/vocab/ParserVocab.h"
#include "core/vocab/TextResource.h"

namespace wf {

class ResourceMap;

/// Resource number of the parser vocabulary among the vocab resources.
inline constexpr int kParserVocabNumber = 0;
/// Package a resource without one is saved into.
inline constexpr int kDefaultSavePackage = 1;

/// Text resource `number` of the open game. Fails, saying so in words, when the game has none
/// (kFileNotFound) or the map cannot read it (the map's reason).
Valued<TextResource> LoadTextResource(ResourceMap& map, int number);
/// The game's parser vocabulary (vocab 000). Fails, saying so in words, when the game has none
/// (kFileNotFound) or the map cannot read it (the map's reason).
Valued<ParserVocab> LoadParserVocab(ResourceMap& map);

/// Loads vocab resource `number` of the open game and hands its bytes to `read`. When either
/// fails, logs "Failed to load WHAT from vocab resource" and returns that text, followed by the
/// reader's reason when it gives one.
Result ReadTableVocab(ResourceMap& map, int number, std::string_view what,
                      const std::function<Result(std::span<const std::uint8_t>)>& read);

/// The blob a text resource saves as (method 0, its package or package 1); fails for a text
/// without a number or one too large to store.
Result MakeTextBlob(const TextResource& text, ResourceBlob& out);
/// The blob the parser vocabulary saves as (vocab 000, its package or package 1); fails when
/// a word cannot be stored or it is too large.
Result MakeVocabBlob(const ParserVocab& vocab, ResourceBlob& out);

/// Serialises and saves a text resource into the game; a failure says why.
Result SaveTextResource(ResourceMap& map, const TextResource& text);
/// Serialises and saves the parser vocabulary into the game as vocab 000; a failure says why.
Result SaveVocab(ResourceMap& map, const ParserVocab& vocab);

}  // namespace wf
