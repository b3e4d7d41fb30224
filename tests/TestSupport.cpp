/*
 * Gives the suites scratch files, injected write failures and a reset of shared state. A
 * ScopedFileFault registers itself through platform::UseFileSteps, after which each step of a
 * durable write calls Before and fails with whatever code that returns. RefusedWrites rests on the
 * same hook with a fault bound to listed paths. Since the hook, the image table and the household
 * are shared between tests, whoever changes them has to restore them.
 */
#include "tests/TestSupport.h"

#include "platform/DurableFile.h"
#include "services/theImageTable.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillagerManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kivtest {

std::string MakeTempFolder(const char* prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp overwrites the six X in place, so it needs a writable, terminated copy. With TMPDIR
    // unset or empty and the prefix "a", the template is /tmp/a-XXXXXX.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    return buf.data();
}

bool EndsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& what) {
    // Shared with the worker so that the promise lives until both sides are done with it.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread worker([what, done] {
        what();
        done->set_value();
    });
    const bool inTime = ended.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // A stuck reader gets a writer that leaves at once (it then reads the end of the
    // file); a stuck writer gets a reader that stays until the work has ended, so that
    // what it writes has somewhere to go.
    const int reader = inTime ? -1 : ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // Repeated every 50 ms because the work may reach the FIFO late or open it more than once. It
    // is skipped at once when the work ended in time.
    while (ended.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    worker.join();
    if (reader >= 0) ::close(reader);
    return inTime;
}

void ScopedFileFault::Set(ForFile fault) {
    m_fault = std::move(fault);
    platform::UseFileSteps(this);
}

void ScopedFileFault::Set(ForStep fault) {
    // The lambda takes two arguments, so this picks the ForFile overload and does not call itself;
    // only one kind of fault is ever stored.
    Set([fault = std::move(fault)](platform::DurableStep step, const std::string&) { return fault(step); });
}

void ScopedFileFault::Clear() { platform::UseFileSteps(nullptr); }

int ScopedFileFault::Before(platform::DurableStep step, const std::string& path) {
    // An empty function would throw when called, so no fault means 0 and the step runs.
    return m_fault ? m_fault(step, path) : 0;
}

RefusedWrites::RefusedWrites(std::vector<std::string> paths, int code)
    : m_fault(ScopedFileFault::ForFile([paths = std::move(paths), code](platform::DurableStep step,
                                                                         const std::string& path) {
          // Paths are compared as plain strings, so they must be spelled exactly as the writer
          // passes them.
          const bool refused = std::find(paths.begin(), paths.end(), path) != paths.end();
          return step == platform::DurableStep::Open && refused ? code : 0;
      })) {}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector, just as an empty file does; use FileSize to tell them
    // apart.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

bool WriteText(const std::string& path, const std::string& text) {
    return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

long FileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

void ResetImageTable() {
    theImageTable* table = theImageTable::GetInstance();
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        // The counts outlive the singleton, so they are brought down to zero before it is
        // destroyed.
        const int id = static_cast<int>(theImageTable::GetRow(i).id);
        while (table->GetReferenceCount(id) > 0) table->ReleaseImage(id, true);
    }
    theImageTable::DestroyInstance();
}

void ClearHousehold() {
    g_VillagerManager.Init();
    g_PetManager.Reset();
}

}  // namespace kivtest
