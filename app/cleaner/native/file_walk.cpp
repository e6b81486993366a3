// The walker core: a shared stack of folders worked off by a bounded pool of threads. A folder
// is listed once, its files are measured or removed on the spot and its sub-folders go on the
// stack; when everything below an emptied sub-folder is done, the sub-folder itself is removed.
#include "file_walk_platform.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kelbrin::native {
namespace {

using detail::Entry;
using detail::FolderId;

constexpr unsigned kMaxThreads = 8;
// A folder with this many entries checks the stop flag again while it is listed.
constexpr unsigned kStopCheckEvery = 4096;

struct Node {
    PathString path;
    PathString name; // within the parent
    FolderId id;
    std::shared_ptr<Node> parent;
    // Unfinished work below this folder, plus one for its own listing.
    std::atomic<int> pending { 1 };
    bool keep = false; // a root: never removed
};

unsigned defaultThreads()
{
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp(hardware, 2u, kMaxThreads);
}

class Walk
{
public:
    explicit Walk(const WalkOptions &options)
        : m_options(options)
        , m_maxThreads(
              options.threads > 0 ? std::min(options.threads, kMaxThreads) : defaultThreads())
        , m_removeFolders(options.mode == WalkMode::DeleteContents && options.fileSuffixes.empty())
    {
        for (const PathString &suffix : options.fileSuffixes)
            m_suffixes.push_back(detail::lowerForMatch(suffix));
        for (const PathString &fragment : options.skipFragments)
            m_fragments.push_back(detail::lowerForMatch(fragment));
        for (const PathString &folder : options.excludedFolders) {
            PathString canonical;
            FolderId id;
            if (isAbsolutePath(folder) && detail::canonicalFolder(folder, canonical, id))
                m_excluded.push_back(canonical);
        }
    }

    void addRoots(const std::vector<PathString> &roots)
    {
        struct Found {
            PathString path;
            FolderId id;
        };
        std::vector<Found> found;
        for (const PathString &root : roots) {
            Found candidate;
            if (isAbsolutePath(root) && detail::canonicalFolder(root, candidate.path, candidate.id))
                found.push_back(std::move(candidate));
        }
        // Outer folders first, so a nested or repeated root is recognised and walked once.
        std::stable_sort(found.begin(), found.end(),
            [](const Found &a, const Found &b) { return a.path.size() < b.path.size(); });
        std::vector<PathString> kept;
        for (Found &root : found) {
            const bool nested = std::any_of(kept.begin(), kept.end(),
                [&](const PathString &k) { return detail::isInside(root.path, k); });
            if (nested) {
                // Its content is reached from the outer root; the folder itself stays.
                m_nestedRoots.push_back(root.path);
                continue;
            }
            kept.push_back(root.path);
            auto node = std::make_shared<Node>();
            node->path = std::move(root.path);
            node->id = root.id;
            node->keep = true;
            m_stack.push_back(std::move(node));
        }
    }

    Tally run()
    {
        if (m_stack.empty())
            return {};
        work();
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_threadsMutex);
            threads.swap(m_threads);
        }
        for (std::thread &thread : threads)
            thread.join();
        return m_total;
    }

private:
    bool stopped() const
    {
        return m_options.stop && m_options.stop->load(std::memory_order_relaxed);
    }

    void work()
    {
        Tally local;
        std::vector<std::shared_ptr<Node>> batch;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return !m_stack.empty() || m_busy == 0; });
            if (m_stack.empty())
                break; // nothing queued and nobody listing: the walk is over
            std::shared_ptr<Node> node = std::move(m_stack.back());
            m_stack.pop_back();
            ++m_busy;
            lock.unlock();

            batch.clear();
            try {
                visit(node, local, batch);
            } catch (...) {
                // Out of memory: keep what was counted and go on with the other folders.
            }
            complete(std::move(node));

            lock.lock();
            try {
                for (auto &child : batch)
                    m_stack.push_back(std::move(child));
            } catch (...) { }
            if (const unsigned spawn = threadsWanted(); spawn > 0) {
                lock.unlock();
                startThreads(spawn); // still counted busy, so the walk cannot end meanwhile
                lock.lock();
            }
            --m_busy;
            if (!batch.empty() || m_busy == 0)
                m_wake.notify_all();
        }
        m_total += local;
        lock.unlock();
        m_wake.notify_all();
    }

    // Called with m_mutex held.
    unsigned threadsWanted()
    {
        if (m_stack.size() < 2)
            return 0;
        const unsigned running = m_threadCount + 1;
        if (running >= m_maxThreads)
            return 0;
        const unsigned wanted
            = std::min<unsigned>(m_maxThreads - running, unsigned(m_stack.size() - 1));
        m_threadCount += wanted;
        return wanted;
    }

    void startThreads(unsigned count)
    {
        for (unsigned i = 0; i < count; ++i) {
            try {
                std::thread thread([this] { work(); });
                std::lock_guard lock(m_threadsMutex);
                m_threads.push_back(std::move(thread));
            } catch (...) {
                std::lock_guard lock(m_mutex);
                m_threadCount -= count - i;
                return;
            }
        }
    }

    bool takesFile(const PathString &name) const
    {
        if (m_suffixes.empty())
            return true;
        const PathString lower = detail::lowerForMatch(name);
        return std::any_of(m_suffixes.begin(), m_suffixes.end(), [&](const PathString &suffix) {
            return lower.size() >= suffix.size()
                && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    }

    bool skipsFolder(const PathString &path)
    {
        for (const PathString &excluded : m_excluded) {
            if (detail::isInside(path, excluded))
                return true;
        }
        if (!m_fragments.empty()) {
            const PathString lower = detail::lowerForMatch(path);
            for (const PathString &fragment : m_fragments) {
                if (lower.find(fragment) != PathString::npos)
                    return true;
            }
        }
        return false;
    }

    void visit(const std::shared_ptr<Node> &node, Tally &tally,
        std::vector<std::shared_ptr<Node>> &children)
    {
        if (stopped() || skipsFolder(node->path))
            return;
        if (m_options.paceInterval > 0
            && m_visits.fetch_add(1, std::memory_order_relaxed) % m_options.paceInterval
                == m_options.paceInterval - 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        detail::FolderReader reader(node->path, node->id);
        if (!reader.isOpen())
            return;
        const bool deleting = m_options.mode == WalkMode::DeleteContents;
        Entry entry;
        unsigned seen = 0;
        while (reader.next(entry)) {
            if (++seen % kStopCheckEvery == 0 && stopped())
                return;
            if (entry.kind == EntryKind::Directory) {
                auto child = std::make_shared<Node>();
                child->path = joinPath(node->path, entry.name);
                child->name = entry.name;
                child->id = entry.id;
                child->parent = node;
                node->pending.fetch_add(1, std::memory_order_relaxed);
                children.push_back(std::move(child));
                continue;
            }
            if (entry.kind != EntryKind::File || !takesFile(entry.name))
                continue; // links and special files are left alone
            const PathString fullPath = joinPath(node->path, entry.name);
            std::int64_t size = 0;
            const bool sized = reader.fileSize(entry, fullPath, size);
            if (!deleting) {
                // A file whose size cannot be read still counts, without bytes.
                ++tally.files;
                tally.bytes += sized ? size : 0;
            } else if (!sized) {
                continue; // vanished since the listing
            } else if (reader.removeFile(entry, fullPath)) {
                ++tally.files;
                tally.bytes += size;
            } else {
                ++tally.skipped;
            }
        }
    }

    // One piece of work below node is done; remove every folder that is now finished.
    void complete(std::shared_ptr<Node> node)
    {
        while (node && node->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            if (m_removeFolders && !node->keep && node->parent && !stopped()
                && !isNestedRoot(node->path)) {
                try {
                    detail::removeEmptyFolder(
                        node->parent->path, node->parent->id, node->name, node->path);
                } catch (...) { }
            }
            node = node->parent;
        }
    }

    bool isNestedRoot(const PathString &path) const
    {
        return std::any_of(m_nestedRoots.begin(), m_nestedRoots.end(),
            [&](const PathString &root) { return detail::samePath(path, root); });
    }

    const WalkOptions &m_options;
    const unsigned m_maxThreads;
    const bool m_removeFolders;
    std::vector<PathString> m_suffixes;
    std::vector<PathString> m_fragments;
    std::vector<PathString> m_excluded;
    std::vector<PathString> m_nestedRoots;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::shared_ptr<Node>> m_stack; // depth first keeps the stack short
    unsigned m_busy = 0;
    unsigned m_threadCount = 0; // started besides the calling thread
    Tally m_total;
    std::atomic<std::uint64_t> m_visits { 0 };

    std::mutex m_threadsMutex;
    std::vector<std::thread> m_threads;
};

} // namespace

bool listDirectory(const PathString &folder, std::vector<DirEntry> &entries)
{
    if (!isAbsolutePath(folder))
        return false;
    detail::FolderReader reader(folder, {});
    if (!reader.isOpen())
        return false;
    Entry entry;
    while (reader.next(entry))
        entries.push_back(DirEntry { entry.name, entry.kind });
    return true;
}

Tally walkFolders(const std::vector<PathString> &roots, const WalkOptions &options)
{
    try {
        Walk walk(options);
        walk.addRoots(roots);
        return walk.run();
    } catch (...) {
        return {};
    }
}

} // namespace kelbrin::native
