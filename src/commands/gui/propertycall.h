// One property call on one object: the checks, value readings and control
// calls that the property table's setters and getters are made of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/gui/kinds.h"
#include "commands/gui/objectregistry.h"
#include "core/guiobject.h"
#include "core/hash.h"

namespace yura {

class TEngine;
class TYuraBase;

// A value text, either as written (evaluated on use) or already a value.
struct TValueText {
  std::string_view Text;
  bool Evaluated = false;
};

// What a property reads back, with its type tag.
struct TReading {
  std::string Text;
  std::string_view Tag = kTagNumber;
};

class TPropertyCall {
 public:
  TPropertyCall(TEngine& engine, TObjectRef object, std::string_view propertyName)
      : engine_(engine), object_(std::move(object)), propertyName_(propertyName) {}

  TEngine& Engine() { return engine_; }
  TYuraBase& State();
  const TObjectRef& Object() const { return object_; }
  TObjectKind Kind() const { return object_.Kind; }
  TObjectControl& Control() { return *object_.Control; }
  std::string_view PropertyName() const { return propertyName_; }

  // The errors of the property table.
  [[noreturn]] void ItemError();
  [[noreturn]] void SettingError();
  [[noreturn]] void ReadOnly();
  void Require(const TKindSet& kinds) {
    if (!kinds.Has(Kind())) ItemError();
  }
  void RequireForSetting(const TKindSet& kinds) {
    if (!kinds.Has(Kind())) SettingError();
  }

  std::string Evaluate(TValueText value);
  static std::int64_t Integer(const std::string& value, std::int64_t fallback);
  static std::int64_t Whole(const std::string& value);
  static std::int32_t Pixels(const std::string& value);

  // The text kept in the object's word (`Value`).
  void StoreValue(const std::string& value);
  std::string StoredValue() const;

  // Control calls; a failure the script should see becomes a script error.
  void ToControl(TProperty property, const TPropertyValue& value);
  void ToControl(TProperty property, std::int64_t number);
  void ToControl(TProperty property, std::string text);
  std::string FromControl(TProperty property) { return Control().Get(property); }
  // The control's reading for the kinds that have one, else `otherwise`.
  TReading Live(TProperty property, const TKindSet& kinds, std::string_view otherwise,
                std::string_view tag = kTagNumber);

  // Geometry, with the centring and the output position that follow it.
  // A form is refused past 16384 pixels a side.
  void SetBounds(const TBounds& bounds);
  void CentreIfAsked(TBounds bounds);
  void MoveOutputBelow(const TBounds& bounds);

  // The warning of a property that has no reading.
  void WarnNoReading();
  void RunMainEvent();

 private:
  TEngine& engine_;
  TObjectRef object_;
  std::string_view propertyName_;
};

// One row of the property table: its name and what setting and reading do.
struct TPropertyEntry {
  std::string_view Name;
  void (*Set)(TPropertyCall& call, TProperty property, TValueText value);
  TReading (*Get)(TPropertyCall& call, TProperty property);
};

// The table, in property order.
const TPropertyEntry& PropertyEntry(TProperty property);

}  // namespace yura
