// rova-protect encipher: each script's protected twin, written so that the
// twin only ever holds the old file or the whole new one.
#include "encipher_command.h"

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "protect/protected_name.h"
#include "protected_check.h"
#include "protect_tool.h"

namespace {

// What one source is to become.
struct Job {
    std::string source;
    std::string twin;
    bool refused = false;
};

// Where the last element of `path` begins: after its last separator.
std::size_t tailStart(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (platformIsPathSeparator(path[i - 1])) return i;
    }
    return 0;
}

std::string lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool namesIgnoreCase(Tcl_Interp* interp) {
    const char* platform = Tcl_GetVar2(interp, "tcl_platform", "platform", TCL_GLOBAL_ONLY);
    return platform != nullptr && std::strcmp(platform, "windows") == 0;
}

// The twin of `source`: its root name + ".tin", in `outputDir` when given.
// Names stay the bytes they were given; no part of them passes through Tcl.
std::string twinOf(const std::string& source, const std::string& outputDir) {
    const std::string twin = protectedTwinName(source.c_str());
    if (outputDir.empty()) return twin;
    const bool separated = platformIsPathSeparator(outputDir.back());
    return outputDir + (separated ? "" : "/") + twin.substr(tailStart(twin));
}

// What names the file `twin` would be, whatever way its folder is named:
// the folder's identity and the twin's own name, in one case where names
// ignore case. Unknown folders give the name as it is.
std::string twinKey(const std::string& twin, bool ignoreCase) {
    const std::size_t tail = tailStart(twin);
    const std::string folder = tail == 0 ? "." : twin.substr(0, tail);
    PlatformFileInfo info;
    platformFileInfo(folder.c_str(), PlatformFinalLink::Follow, &info);
    const std::string name = twin.substr(tail);
    const std::string key = info.identity.empty() ? twin : info.identity + "/" + name;
    return ignoreCase ? lowercase(key) : key;
}

// Refuses every source that shares its twin with another, naming them all.
void refuseSharedTwins(Tcl_Interp* interp, std::vector<Job>& jobs) {
    const bool ignoreCase = namesIgnoreCase(interp);
    std::map<std::string, std::vector<Job*>> byTwin;
    std::vector<std::string> order;
    for (Job& job : jobs) {
        if (job.refused) continue;
        const std::string key = twinKey(job.twin, ignoreCase);
        if (byTwin[key].empty()) order.push_back(key);
        byTwin[key].push_back(&job);
    }
    for (const std::string& key : order) {
        const std::vector<Job*>& sharing = byTwin[key];
        if (sharing.size() < 2) continue;
        std::string names;
        for (std::size_t i = 0; i < sharing.size(); ++i) {
            names += (i == 0 ? "" : i + 1 == sharing.size() ? " and " : ", ") + sharing[i]->source;
            sharing[i]->refused = true;
        }
        const char* together = sharing.size() == 2 ? ": would both be written to " : ": would all be written to ";
        complain(names + together + sharing.front()->twin + "; protect one of them at a time");
    }
}

// A protected file given as a script, its own twin (in any case, as the
// names of Windows go), would be enciphered twice or overwritten.
bool isProtectedName(const std::string& source) {
    return lowercase(protectedTwinName(source.c_str())) == lowercase(source);
}

bool readScript(const std::string& source, std::string* text) {
    PlatformFileInfo info;
    const PlatformResult read = platformReadRegularFile(source.c_str(), MaxScriptLength, text, &info);
    switch (read.outcome) {
    case PlatformOutcome::Done:
        return true;
    case PlatformOutcome::NotRegular:
        complain(source + ": " + notRegularProblem(info.kind, "script file"));
        return false;
    case PlatformOutcome::TooLarge:
        complain(source + ": " + std::to_string(info.size) + " bytes is too long; a protected script holds at most " +
                 std::to_string(MaxScriptLength) + " bytes");
        return false;
    default:
        complain(source + ": cannot be read: " + read.reason);
        return false;
    }
}

// Whether `twin` may be replaced: missing or a regular file, never a link.
bool twinReplaceable(const std::string& twin) {
    PlatformFileInfo info;
    const PlatformResult examined = platformFileInfo(twin.c_str(), PlatformFinalLink::Report, &info);
    if (examined.outcome == PlatformOutcome::Missing) return true;
    if (!examined.ok()) {
        complain(twin + ": cannot be examined: " + examined.reason);
        return false;
    }
    switch (info.kind) {
    case PlatformFileKind::Regular:
        return true;
    case PlatformFileKind::Link:
        complain(twin + ": is a symbolic link, which rova-protect does not replace; remove it, or protect "
                        "the script into the folder it points to");
        return false;
    default:
        complain(twin + ": " + notRegularProblem(info.kind, "protected file"));
        return false;
    }
}

bool encipherFile(const CipherContext& cipher, const Job& job) {
    std::string file;
    if (!readScript(job.source, &file)) return false;
    // Offsets of bad bytes are the file's own; lines are the ones `source`
    // reads, which is also the text the twin holds (a script saved with
    // CR LF runs as it runs from the plain file).
    std::string problem = textProblem(file);
    const std::string text = asSourceReadsIt(file);
    if (problem.empty()) problem = scriptProblem(text);
    if (!problem.empty()) {
        complain(job.source + ": " + problem);
        return false;
    }
    if (!twinReplaceable(job.twin)) return false;
    // The new twin passes verify's checks before it is written, and the
    // file is renamed into place only once it reads back as these bytes.
    const std::string bytes = protectedFileBytes(cipher, text);
    std::string deciphered;
    if (!protectedBytesProblem(cipher, bytes, &deciphered).empty() || deciphered != text) {
        complain(job.source + ": does not decipher back to the same script; nothing was written");
        return false;
    }
    const PlatformResult replaced = platformReplaceFile(job.twin.c_str(), bytes, 0666);
    if (!replaced.ok()) {
        complain(job.twin + ": " + replaced.reason + "; the old file, if any, is unchanged");
        return false;
    }
    return true;
}

// Reads `encipher [-o DIR] FILE...` into *outputDir and *first (the first
// FILE); false after a usage message. An -o among the files would otherwise
// be taken for a script, and the file after it enciphered beside itself.
bool readEncipherWords(int argc, char** argv, std::string* outputDir, int* first) {
    *first = 2;
    const bool outputGiven = *first < argc && std::strcmp(argv[*first], "-o") == 0;
    if (outputGiven) {
        if (*first + 1 >= argc) {
            complain("-o must be followed by a folder");
            return false;
        }
        *outputDir = argv[*first + 1];
        *first += 2;
    }
    for (int i = *first; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") != 0) continue;
        if (outputGiven) {
            complain("-o given twice: encipher writes into one folder; name a file called -o as ./-o");
        } else {
            complain("-o must come before the files: encipher -o DIR FILE...; name a file called -o as ./-o");
        }
        return false;
    }
    if (*first >= argc) {
        complain("encipher needs at least one FILE");
        return false;
    }
    return true;
}

// A name as a message shows it: quoted when it is empty, so that the
// message does not read as if the name were left out.
std::string shownName(const std::string& name) {
    return name.empty() ? "\"\"" : name;
}

}  // namespace

int encipherCommand(Tcl_Interp* interp, const CipherContext& cipher, int argc, char** argv) {
    std::string outputDir;
    int first;
    if (!readEncipherWords(argc, argv, &outputDir, &first)) return ExitUsage;
    if (first > 2) {  // -o DIR was given
        PlatformFileInfo info;
        const PlatformResult examined = platformFileInfo(outputDir.c_str(), PlatformFinalLink::Follow, &info);
        if (!examined.ok() || info.kind != PlatformFileKind::Folder) {
            complain(shownName(outputDir) + ": not a folder" + (examined.ok() ? "" : ": " + examined.reason));
            return ExitFailed;
        }
    }
    std::vector<Job> jobs;
    for (int i = first; i < argc; ++i) {
        Job job;
        job.source = argv[i];
        if (isProtectedName(job.source)) {
            complain(job.source + ": is a protected file already; name its script instead");
            job.refused = true;
        } else {
            job.twin = twinOf(job.source, outputDir);
        }
        jobs.push_back(job);
    }
    refuseSharedTwins(interp, jobs);
    int status = ExitOk;
    for (const Job& job : jobs) {
        if (job.refused || !encipherFile(cipher, job)) status = ExitFailed;
    }
    return status;
}
