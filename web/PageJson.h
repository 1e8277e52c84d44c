// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bridge's answers as JSON text, which the page parses: a small writer
// for objects, arrays, strings and integers, and the picture geometry.

#include <string>
#include <string_view>

#include "PictureGeometry.h"

class Json {
public:
    Json& Open() { return Raw("{"); }
    Json& Close() { return Trim().Raw("},"); }
    Json& OpenArray(std::string_view key = {}) { return Key(key).Raw("["); }
    Json& CloseArray() { return Trim().Raw("],"); }
    Json& Object(std::string_view key) { return Key(key).Raw("{"); }
    Json& String(std::string_view key, std::string_view value);
    Json& String(std::string_view value) { return String({}, value); }
    Json& Int(std::string_view key, long long value);
    Json& Bool(std::string_view key, bool value) { return Key(key).Raw(value ? "true," : "false,"); }
    Json& Picture(std::string_view key, const PictureGeometry& picture);
    // The finished text; valid until the next answer.
    const char* Text();

private:
    Json& Key(std::string_view key);
    Json& Raw(std::string_view text) {
        text_ += text;
        return *this;
    }
    // Drops the comma after the last member (an empty object keeps none).
    Json& Trim() {
        if (!text_.empty() && text_.back() == ',') text_.pop_back();
        return *this;
    }
    std::string text_;
};
