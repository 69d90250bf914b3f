#include "engine/wordlookup.h"

#include "engine/placecache.h"

namespace yura {

TWordLookup::TWordLookup(const THash& words) : words_(words), enabled_(CachesEnabledByEnvironment()) {}

TNodeRef TWordLookup::Find(std::string_view name, bool strip) {
  const TSlot* slot = Slot(name, strip);
  return slot != nullptr ? slot->Node.lock() : words_.Find(name, strip);
}

THashNode* TWordLookup::FindNode(std::string_view name, bool strip) {
  const TSlot* slot = Slot(name, strip);
  return slot != nullptr ? slot->Raw : words_.FindNode(name, strip);
}

TWordLookup::TSlot* TWordLookup::Slot(std::string_view name, bool strip) {
  if (!enabled_ || name.size() > kMaxRememberedName) return nullptr;
  std::uint64_t hash = strip ? 0x84222325cbf29ce4ULL : 0xcbf29ce484222325ULL;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  TSlot& slot = slots_[(hash ^ (hash >> 29)) & (kSlotCount - 1)];
  const std::uint64_t generation = words_.Generation();
  if (slot.Filled && slot.Generation == generation && slot.Strip == strip && slot.Name == name) return &slot;
  const TNodeRef node = words_.Find(name, strip);
  slot.Node = node;
  slot.Raw = node.get();
  slot.Name.assign(name);
  slot.Strip = strip;
  slot.Generation = generation;
  slot.Filled = true;
  return &slot;
}

}  // namespace yura
