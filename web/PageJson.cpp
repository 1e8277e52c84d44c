// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageJson.h"

#include <cstdio>

// Each value is appended with a trailing comma, which the closing bracket or Text() drops again,
// so calls chain without tracking which member comes first. An empty key writes nothing, as array
// elements need; that also ends the recursion between Key and String.
Json& Json::Key(std::string_view key) {
    if (key.empty()) return *this;
    String({}, key);
    // Turns the comma String left into a colon: "width", becomes "width":
    text_.back() = ':';
    return *this;
}

Json& Json::String(std::string_view key, std::string_view value) {
    Key(key);
    text_ += '"';
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up would otherwise compare below 0x20 and be
        // escaped.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            text_ += escaped;
        } else {
            text_ += c;
        }
    }
    text_ += "\",";
    return *this;
}

Json& Json::Int(std::string_view key, long long value) { return Key(key).Raw(std::to_string(value) + ","); }

Json& Json::Picture(std::string_view key, const PictureGeometry& picture) {
    Object(key).Int("width", picture.Width).Int("height", picture.Height);
    OpenArray("lines");
    for (const PictureLine& l : picture.Lines)
        Raw("[" + std::to_string(l.X1) + "," + std::to_string(l.Y1) + "," + std::to_string(l.X2) + "," +
            std::to_string(l.Y2) + "],");
    // Without lines there is no comma to drop, which leaves [].
    CloseArray().OpenArray("polygons");
    for (const PicturePolygon& polygon : picture.Polygons) {
        OpenArray();
        for (const auto& [x, y] : polygon.Points)
            Raw("[" + std::to_string(x) + "," + std::to_string(y) + "],");
        CloseArray();
    }
    CloseArray().OpenArray("texts");
    for (const PictureText& t : picture.Texts)
        Open().Int("x", t.X).Int("y", t.Y).String("text", t.Text).Bool("opaque", t.Opaque).Close();
    return CloseArray().Close();
}

const char* Json::Text() {
    // The outermost Close left a comma that JSON does not allow there.
    Trim();
    return text_.c_str();
}
