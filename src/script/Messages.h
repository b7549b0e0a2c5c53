// The message table: every text the runtime shows, loaded from a language's .cns file.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "script/MessageIds.h"

namespace qv {

// One argument of a message: a text, or a number printed in decimal.
struct TMessageArg {
    std::string text;
    TMessageArg(std::string s) : text(std::move(s)) {}
    TMessageArg(const char* s) : text(s ? s : "") {}
    TMessageArg(long long n) : text(std::to_string(n)) {}
    TMessageArg(int n) : text(std::to_string(n)) {}
};

// Expands the escapes of a message line: "\\" one backslash, "\n" a line feed, "\t" a tab;
// a backslash before anything else stands for itself.
std::string UnescapeMessage(const std::string& line);

// Fills "%s" and "%d" in [pattern] with [args] in order ("%%" is a percent sign). Missing
// arguments give empty texts; surplus arguments are dropped. The pattern is never handed
// to printf, so a translated text cannot do harm.
std::string FormatMessageText(const std::string& pattern, const std::vector<std::string>& args);

class TMessages {
public:
    static constexpr int Count = LastMessage;

    // Reads messages 1 … 110 from [path] (line n of the file is message n; line 0 is a
    // free header). Lines the file lacks take the same line of [fallback] when given, else
    // stay empty. Returns false when the file could not be read (then all come from the
    // fallback).
    bool Load(const std::string& path, const TMessages* fallback = nullptr);

    // Message [message] as loaded.
    const std::string& Text(TMsg message) const;

    // Message [message] with [args] filled in.
    std::string Format(TMsg message, std::initializer_list<TMessageArg> args = {}) const;

private:
    std::array<std::string, Count + 1> m_texts;
};

}  // namespace qv
