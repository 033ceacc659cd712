// The generator command: read the source, check it, write the six column files.
#include "generator.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "column_files.h"

namespace langdata {

namespace {

// Reads the whole file as raw bytes, in binary mode so no line end is translated; reaching the end
// does not mark the stream bad, so only a failed open or a read error gives nullopt.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

// A failed open leaves the stream failed and later writes keep it so, and close flushes the
// buffer, so checking after close also catches a failed flush.
bool writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

// Records are built only when the source had no refusal, so a refused source yields no file
// contents at all.
std::variant<std::array<std::string, 6>, SourceError> generate(std::string_view sourceUtf8) {
    SourceResult source = parseSource(sourceUtf8);
    if (source.error) return *source.error;
    return columnFiles(buildRecords(source.rows));
}

int runGenerator(const std::filesystem::path& source, const std::filesystem::path& outDir,
                 std::ostream& err) {
    std::optional<std::string> content = readFile(source);
    if (!content) {
        err << source.string() << ": cannot read the source\n";
        return kExitFileError;
    }
    auto generated = generate(*content);
    if (const auto* refusal = std::get_if<SourceError>(&generated)) {
        err << source.string() << ":" << refusal->line << ": " << refusal->message << "\n";
        return kExitRefused;
    }
    const auto& files = std::get<std::array<std::string, 6>>(generated);
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The temporary sits next to its target, e.g. OUTDIR/IDIOMA01.CSV.new, so the rename stays
        // within one folder.
        std::filesystem::path target = outDir / kColumnFileNames[i];
        std::filesystem::path temporary = target;
        temporary += ".new";
        // The error code keeps remove and rename from throwing; a failed remove is not reported.
        std::error_code ec;
        if (!writeFile(temporary, files[i])) {
            std::filesystem::remove(temporary, ec);
            err << target.string() << ": cannot write the file\n";
            return kExitFileError;
        }
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            std::filesystem::remove(temporary, ec);
            err << target.string() << ": cannot replace the file\n";
            return kExitFileError;
        }
    }
    return kExitWritten;
}

}  // namespace langdata
