#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "foundation/core/Singleton.h"
#include "foundation/data/ConstantName.h"

namespace carline {

// One constant: an int or a text. Reading the other kind gives 0 or "";
// the int conversion lets callers write `int limit = GetValue(...)`.
class ConstantValue {
  public:
    ConstantValue() = default;
    ConstantValue(int value) : mValue(value) {}
    ConstantValue(std::string value) : mValue(std::move(value)) {}

    bool IsInt() const { return std::holds_alternative<int>(mValue); }
    bool IsString() const { return std::holds_alternative<std::string>(mValue); }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(mValue); }
    int AsInt() const { return IsInt() ? std::get<int>(mValue) : 0; }
    std::string AsString() const { return IsString() ? std::get<std::string>(mValue) : std::string(); }
    operator int() const { return AsInt(); }

    bool operator==(const ConstantValue&) const = default;

  private:
    std::variant<std::monostate, int, std::string> mValue;
};

// The constant table as a name -> value map. Rows of Type 0 or 1 hold a
// decimal integer, Type 2 a text; other rows are skipped.
//
// A table that breaks the rules (a duplicate name, a number that is not one,
// a ConstantName with no row) is reported through ConfigManager under
// "Constant", which stops start-up; the valid rows are still served (the
// first of duplicates wins) so nothing downstream crashes.
class Constant : public Singleton<Constant> {
  public:
    Constant() = default;

    // LoadConfig(); false when the table failed.
    bool Init();
    bool LoadConfig();

    // The constant, or an empty value (0 / "") logged as an error when no row defines it.
    ConstantValue GetValue(ConstantName constantName);
    ConstantValue GetValue(const std::string& key);
    std::optional<ConstantValue> TryGetValue(ConstantName constantName) const;
    std::optional<ConstantValue> TryGetValue(const std::string& key) const;

    std::map<std::string, ConstantValue> allConstantValue;

  private:
    std::set<std::string> mReportedMissing;
};

}  // namespace carline
