// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the bridge's parts share: the fields' texts as the model reads them
// and the answer handed back to the worker.

#include <string>
#include <string_view>
#include <vector>

#include "MainCommands.h"
#include "PageJson.h"

// A field's UTF-8 text as the Latin-1 the model reads; a character beyond
// Latin-1 becomes "?", as on the desktop.
std::string ToLatin1(std::string_view utf8);
kurvilo::FunctionFields Fields(const char* function, const char* a, const char* b);
void Messages(Json& json, const std::vector<std::string>& messages);
// The finished answer; valid until the next one.
const char* Finish(Json& json);
// A command's messages, error and labels as members of an open object.
void OutcomeMembers(Json& json, const kurvilo::CommandOutcome& outcome);

// The teaching views' parts of an answer (TeachingPage.cpp): the scheme
// of a Romberg run that started, the steps of a Newton run that started.
void RombergSchemeJson(Json& json, const kurvilo::RombergRecord& record);
void NewtonStepsJson(Json& json, const kurvilo::NewtonRecord& record, const kurvilo::IterationRun& run);
