// Shared by the fuzz targets: a scratch folder for inputs that readers take as files, a content
// folder copied from the shipped one, and a quiet engine for readers that need one. A finding
// that is not a crash is reported by Fail, which aborts so that libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

// A folder of this process under /tmp, removed at exit.
const std::filesystem::path& Scratch();
// Writes bytes to a file (replacing it).
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
// A copy of the shipped content in the scratch folder, made on first use.
const std::filesystem::path& ContentCopy();
// An engine (in-memory store, scratch data folder) made current on first use, its log captured
// and cleared on each call.
void QuietEngine();
[[noreturn]] void Fail(std::string_view what);

}  // namespace fuzz
