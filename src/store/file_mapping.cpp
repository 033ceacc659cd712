// Shared read-only mappings of record files, and the SIGBUS guard that keeps a file shortened
// by another program from ending this one.
#include "store/file_mapping.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

namespace store {

namespace {

// The live mappings the guard knows. Written only outside the handler, read inside it: every
// field is a lock-free atomic, so the handler never waits.
struct Slot {
    std::atomic<char*> begin{nullptr};
    std::atomic<std::int64_t> length{0};
    std::atomic<bool> shortened{false};
};
constexpr std::size_t kSlots = 64;
std::array<Slot, kSlots> slots;
std::mutex slotsMutex;  // taken by map and unmap, never by the handler

struct sigaction previousBus {};
std::once_flag guardInstalled;
std::atomic<bool> mappingOn{true};

void onBus(int signal, siginfo_t* info, void* context) {
    char* address = static_cast<char*>(info->si_addr);
    for (Slot& slot : slots) {
        char* begin = slot.begin.load(std::memory_order_acquire);
        if (!begin || address < begin || address >= begin + slot.length.load()) continue;
        // A page of this mapping that the file no longer has: zeros take its place, so the
        // read that faulted finishes and its owner finds the mark afterwards.
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        void* start =
            reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~(page - 1));
        if (::mmap(start, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
            MAP_FAILED) {
            break;  // nothing can stand in for the page: the default action follows
        }
        slot.shortened.store(true, std::memory_order_release);
        return;
    }
    // Not one of ours: whatever handled SIGBUS before takes it, as if this guard were not here.
    if (previousBus.sa_flags & SA_SIGINFO) {
        if (previousBus.sa_sigaction) {
            previousBus.sa_sigaction(signal, info, context);
            return;
        }
    } else if (previousBus.sa_handler != SIG_DFL && previousBus.sa_handler != SIG_IGN) {
        previousBus.sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGBUS, &fallback, nullptr);  // the fault repeats on return and ends the program
}

bool installGuard() {
    bool installed = false;
    std::call_once(guardInstalled, [&] {
        struct sigaction action {};
        action.sa_sigaction = onBus;
        action.sa_flags = SA_SIGINFO;
        ::sigemptyset(&action.sa_mask);
        installed = ::sigaction(SIGBUS, &action, &previousBus) == 0;
        if (!installed) previousBus = {};
    });
    struct sigaction current {};
    ::sigaction(SIGBUS, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == onBus;
}

}  // namespace

void setMappedReads(bool on) {
    mappingOn = on;
}

bool mappedReads() {
    return mappingOn;
}

std::unique_ptr<FileMapping> FileMapping::map(int fd, std::int64_t reserve) {
    if (!mappingOn || reserve <= 0 || !installGuard()) return nullptr;
    std::lock_guard lock(slotsMutex);
    int free = -1;
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (!slots[i].begin.load()) {
            free = static_cast<int>(i);
            break;
        }
    }
    if (free < 0) return nullptr;
    void* data = ::mmap(nullptr, static_cast<std::size_t>(reserve), PROT_READ, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) return nullptr;
    Slot& slot = slots[static_cast<std::size_t>(free)];
    slot.shortened.store(false);
    slot.length.store(reserve);
    slot.begin.store(static_cast<char*>(data), std::memory_order_release);
    return std::unique_ptr<FileMapping>(new FileMapping(static_cast<char*>(data), reserve, free));
}

FileMapping::FileMapping(char* data, std::int64_t length, int slot)
    : data_(data), length_(length), slot_(slot) {}

FileMapping::~FileMapping() {
    std::lock_guard lock(slotsMutex);
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    slot.begin.store(nullptr, std::memory_order_release);
    ::munmap(data_, static_cast<std::size_t>(length_));
    slot.length.store(0);
}

bool FileMapping::shortened() const {
    return slots[static_cast<std::size_t>(slot_)].shortened.load(std::memory_order_acquire);
}

}  // namespace store
