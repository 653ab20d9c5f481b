#pragma once

#include <string>

#include "platform/json/Json.h"

namespace carline {

// One analytics event under construction: a name and its properties in the
// order they were put. A key put twice keeps its first value and the slip is
// logged, so a careless caller never loses the event.
class ZoEvent {
  public:
    std::string Name;
    platform::Json dicParams = platform::Json::object();

    static ZoEvent Build(std::string name);

    ZoEvent& Put(const std::string& key, const std::string& value);
    ZoEvent& Put(const std::string& key, const char* value) { return Put(key, std::string(value)); }
    ZoEvent& Put(const std::string& key, int value);
    // Written with the float's own shortest digits (12.3, not 12.300000190734863).
    ZoEvent& Put(const std::string& key, float value);
    ZoEvent& Put(const std::string& key, double value);
    ZoEvent& Put(const std::string& key, bool value);

  private:
    ZoEvent& PutValue(const std::string& key, platform::Json value);
};

}  // namespace carline
