#include "commands/gui/properties.h"

#include <vector>

#include "commands/gui/kinds.h"
#include "commands/gui/objectregistry.h"
#include "commands/gui/propertycall.h"
#include "core/yurabase.h"
#include "engine/engine.h"

namespace yura {
namespace {

// The property of a name written by the script, or the item error.
TProperty PropertyOrItemError(TEngine& engine, const TObjectRef& object, std::string_view name) {
  if (const auto property = PropertyOfName(name)) return *property;
  TPropertyCall(engine, object, name).ItemError();
}

// The property a plain word reading or assignment of the object means.
TProperty DefaultProperty(TObjectKind kind) {
  switch (kind) {
    case TObjectKind::Image:
    case TObjectKind::Anime:
      return TProperty::Picture;
    case TObjectKind::Bar:
    case TObjectKind::Track:
      return TProperty::Value;
    case TObjectKind::Tree:
      return TProperty::Items;
    default:
      return TProperty::Text;
  }
}

void Set(TEngine& engine, TObjectRef object, TProperty property, std::string_view name, TValueText value) {
  TPropertyCall call(engine, std::move(object), name);
  PropertyEntry(property).Set(call, property, value);
}

std::string Get(TEngine& engine, TObjectRef object, TProperty property, std::string_view name) {
  TPropertyCall call(engine, std::move(object), name);
  TReading reading = PropertyEntry(property).Get(call, property);
  engine.State().LastType.assign(reading.Tag);
  return std::move(reading.Text);
}

}  // namespace

void SetProperty(TEngine& engine, std::string_view object, std::string_view property, std::string_view valueText) {
  TObjectRef ref = ObjectForSetting(engine, object);
  const TProperty id = PropertyOrItemError(engine, ref, property);
  Set(engine, std::move(ref), id, property, {valueText, false});
}

std::string GetProperty(TEngine& engine, std::string_view object, std::string_view property) {
  TObjectRef ref = ObjectForReading(engine, object);
  const TProperty id = PropertyOrItemError(engine, ref, property);
  return Get(engine, std::move(ref), id, property);
}

std::string GetDefaultValue(TEngine& engine, std::string_view object) {
  TObjectRef ref = ObjectForReading(engine, object);
  const TProperty id = DefaultProperty(ref.Kind);
  return Get(engine, std::move(ref), id, PropertyEntry(id).Name);
}

void SetDefaultValue(TEngine& engine, std::string_view object, std::string_view value) {
  TObjectRef ref = ObjectForSetting(engine, object);
  const TProperty id = DefaultProperty(ref.Kind);
  Set(engine, std::move(ref), id, PropertyEntry(id).Name, {value, true});
}

std::optional<TProperty> PropertyOfName(std::string_view name) {
  static const std::vector<std::string> stripped = [] {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kPropertyCount; ++i)
      names.push_back(StripOkurigana(PropertyEntry(static_cast<TProperty>(i)).Name));
    return names;
  }();
  const std::string key = StripOkurigana(name);
  for (std::size_t i = 0; i < stripped.size(); ++i)
    if (stripped[i] == key) return static_cast<TProperty>(i);
  return std::nullopt;
}

}  // namespace yura
