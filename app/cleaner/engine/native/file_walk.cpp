// The walker core: a shared stack of folders worked off by a bounded pool of threads. A folder
// is opened relative to its parent's open folder, listed once, its files are measured or
// removed on the spot and its sub-folders go on the stack; when everything below an emptied
// sub-folder is done, the sub-folder itself is removed through its parent.
//
// Open folders are kept only while they are needed (to open their sub-folders, and on Windows
// to remove them) and only up to a budget, so a tree of any depth is walked with a bounded
// number of descriptors: a folder whose parent was let go reopens the parent from the nearest
// ancestor still open, each step checked against the identity seen in the listing.
#include "file_walk_platform.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kelbrin::native {
namespace detail {

Folder::~Folder()
{
    close();
}

Folder::Folder(Folder &&other) noexcept
    : m_handle(other.m_handle)
    , m_id(other.m_id)
{
    other.m_handle = -1;
}

Folder &Folder::operator=(Folder &&other) noexcept
{
    if (this != &other) {
        close();
        m_handle = other.m_handle;
        m_id = other.m_id;
        other.m_handle = -1;
    }
    return *this;
}

void Folder::close()
{
    if (m_handle != -1)
        closeHandle(m_handle);
    m_handle = -1;
}

bool Folder::isOpen() const
{
    return m_handle != -1;
}

} // namespace detail

namespace {

using detail::Entry;
using detail::Folder;
using detail::ObjectId;
using detail::OpenError;
using FolderPtr = std::shared_ptr<Folder>;

constexpr unsigned kMaxThreads = 8;
// A folder with this many entries checks the stop flag again while its entries are handled.
constexpr unsigned kStopCheckEvery = 4096;

struct Node {
    PathString path; // the real path: the root's resolved path, then the names below it
    Entry entry; // the folder as listed in its parent (a root: as opened)
    std::shared_ptr<Node> parent;
    // Unfinished work below this folder, plus one for its own visit.
    std::atomic<int> pending { 1 };
    // Sub-folders listed but not opened yet.
    std::atomic<int> unopened { 0 };
    // Something stays inside (a link, a file that could not go): the folder is not removed.
    std::atomic<bool> stays { false };
    bool gone = false; // vanished before it was opened
    bool root = false;

    std::mutex mutex;
    FolderPtr folder; // kept open while it is needed
};

unsigned defaultThreads()
{
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp(hardware, 2u, kMaxThreads);
}

bool isReported(OpenError error)
{
    return error == OpenError::Link || error == OpenError::Denied;
}

class Walk
{
public:
    explicit Walk(const WalkOptions &options)
        : m_options(options)
        , m_maxThreads(
              options.threads > 0 ? std::min(options.threads, kMaxThreads) : defaultThreads())
        , m_removeFolders(options.mode == WalkMode::DeleteContents && options.fileSuffixes.empty())
        , m_budget(options.openFolderBudget > 0 ? options.openFolderBudget
                                                : detail::defaultOpenFolderBudget())
        , m_canOpenParent(detail::canOpenParent())
    {
        for (const PathString &suffix : options.fileSuffixes)
            m_suffixes.push_back(detail::lowerForMatch(suffix));
        for (const PathString &fragment : options.skipFragments)
            m_fragments.push_back(detail::lowerForMatch(fragment));
        for (const PathString &folder : options.excludedFolders) {
            PathString real;
            if (isAbsolutePath(folder) && detail::openFolderPath(folder, &real, nullptr).isOpen())
                m_excluded.push_back(real);
        }
    }

    // Held folders come opened and judged already.
    void addRoots(const std::vector<PathString> &roots,
        const std::vector<std::shared_ptr<const HeldFolder>> &held = {})
    {
        struct Found {
            PathString path;
            FolderPtr folder;
        };
        std::vector<Found> found;
        for (const std::shared_ptr<const HeldFolder> &folder : held) {
            if (FolderPtr open = folder ? detail::heldFolderOf(*folder) : nullptr)
                found.push_back(Found { folder->realPath(), std::move(open) });
        }
        for (const PathString &root : roots) {
            if (!isAbsolutePath(root))
                continue;
            Found candidate;
            OpenError error = OpenError::None;
            Folder folder = detail::openFolderPath(root, &candidate.path, &error);
            if (!folder.isOpen()) {
                if (isReported(error))
                    ++m_total.skipped; // a link in its path, or a folder that cannot be opened
                continue;
            }
            if (m_options.guard && m_options.guard(candidate.path)) {
                ++m_total.skipped;
                continue;
            }
            candidate.folder = std::make_shared<Folder>(std::move(folder));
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
            node->entry.kind = EntryKind::Directory;
            node->entry.id = root.folder->id();
            node->folder = std::move(root.folder);
            node->root = true;
            m_stack.push_back(std::move(node));
        }
    }

    // A folder opened by the caller, walked as a root that is neither nested nor repeated.
    void addOpenRoot(FolderPtr folder, const PathString &path)
    {
        auto node = std::make_shared<Node>();
        node->path = path;
        node->entry.kind = EntryKind::Directory;
        node->entry.id = folder->id();
        node->folder = std::move(folder);
        node->root = true;
        m_stack.push_back(std::move(node));
    }

    Tally run()
    {
        if (!m_stack.empty()) {
            work();
            std::vector<std::thread> threads;
            {
                std::lock_guard lock(m_threadsMutex);
                threads.swap(m_threads);
            }
            for (std::thread &thread : threads)
                thread.join();
        }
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
            FolderPtr folder;
            try {
                folder = visit(node, local, batch);
            } catch (...) {
                // Out of memory: keep what was counted and go on with the other folders.
                node->stays = true;
            }
            try {
                complete(std::move(node), std::move(folder));
            } catch (...) { }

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

    bool skipsFolder(const PathString &path) const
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

    // The open folder of a node: kept, or reopened from the nearest ancestor that is.
    FolderPtr acquire(Node &node)
    {
        std::vector<Node *> chain;
        FolderPtr base;
        for (Node *at = &node; at; at = at->parent.get()) {
            {
                std::lock_guard lock(at->mutex);
                base = at->folder;
            }
            if (base)
                break;
            chain.push_back(at);
        }
        if (!base)
            return nullptr;
        for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
            Folder reopened = base->openChild((*step)->entry);
            if (!reopened.isOpen())
                return nullptr;
            base = std::make_shared<Folder>(std::move(reopened));
            if (!m_canOpenParent || (*step)->unopened.load() > 0)
                keep(**step, base);
        }
        return base;
    }

    // Keeps a folder open for later, while the budget allows.
    void keep(Node &node, const FolderPtr &folder)
    {
        if (m_kept.fetch_add(1, std::memory_order_relaxed) >= int(m_budget)) {
            m_kept.fetch_sub(1, std::memory_order_relaxed);
            return;
        }
        std::lock_guard lock(node.mutex);
        if (node.folder)
            m_kept.fetch_sub(1, std::memory_order_relaxed);
        else
            node.folder = folder;
    }

    void letGo(Node &node)
    {
        FolderPtr released;
        {
            std::lock_guard lock(node.mutex);
            released.swap(node.folder);
        }
        if (released && !node.root)
            m_kept.fetch_sub(1, std::memory_order_relaxed);
    }

    // Opens a node's folder; a folder that cannot be opened stays where it is.
    FolderPtr open(Node &node, Tally &tally)
    {
        if (node.root) {
            std::lock_guard lock(node.mutex);
            return node.folder;
        }
        OpenError error = OpenError::Denied;
        FolderPtr folder;
        if (FolderPtr parent = acquire(*node.parent)) {
            // Given over before it is opened, so that its access list cannot keep it closed.
            const bool refused
                = m_options.mode == WalkMode::TakeOver && !parent->takeOver(node.entry);
            Folder opened = parent->openChild(node.entry, &error);
            if (opened.isOpen()) {
                folder = std::make_shared<Folder>(std::move(opened));
                tally.skipped += refused ? 1 : 0;
            }
        }
        if (!folder) {
            if (error == OpenError::Missing) {
                node.gone = true;
            } else {
                node.stays = true;
                if (isReported(error))
                    ++tally.skipped;
            }
        }
        return folder;
    }

    FolderPtr visit(const std::shared_ptr<Node> &node, Tally &tally,
        std::vector<std::shared_ptr<Node>> &children)
    {
        FolderPtr folder;
        if (stopped() || skipsFolder(node->path)) {
            node->stays = true;
        } else {
            if (m_options.paceInterval > 0
                && m_visits.fetch_add(1, std::memory_order_relaxed) % m_options.paceInterval
                    == m_options.paceInterval - 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            folder = open(*node, tally);
        }
        // The parent has one sub-folder less to open; once none is left it may be let go.
        if (!node->root && node->parent->unopened.fetch_sub(1, std::memory_order_acq_rel) == 1
            && m_canOpenParent && !node->parent->root) {
            letGo(*node->parent);
        }
        if (!folder)
            return nullptr;

        std::vector<Entry> entries;
        if (!folder->list(entries)) {
            ++tally.skipped;
            node->stays = true;
        }
        const bool deleting = m_options.mode == WalkMode::DeleteContents;
        unsigned seen = 0;
        for (Entry &entry : entries) {
            if (++seen % kStopCheckEvery == 0 && stopped()) {
                node->stays = true;
                break;
            }
            if (entry.kind == EntryKind::Directory) {
                auto child = std::make_shared<Node>();
                child->path = joinPath(node->path, entry.name);
                child->entry = std::move(entry);
                child->parent = node;
                node->pending.fetch_add(1, std::memory_order_relaxed);
                node->unopened.fetch_add(1, std::memory_order_relaxed);
                children.push_back(std::move(child));
                continue;
            }
            if (entry.kind != EntryKind::File) {
                if (deleting && m_options.removeLinks && folder->removeLink(entry))
                    continue;
                // Links and special files are left alone, and said so (but not on a whole
                // drive searched for archives, which is full of them).
                node->stays = true;
                if (m_suffixes.empty())
                    ++tally.skipped;
                continue;
            }
            if (!takesFile(entry.name)) {
                node->stays = true;
                continue;
            }
            if (m_options.mode == WalkMode::TakeOver) {
                ++(folder->takeOver(entry) ? tally.files : tally.skipped);
                continue;
            }
            handleFile(*folder, entry, deleting, tally, *node);
        }
        if (!children.empty())
            keep(*node, folder);
        return folder;
    }

    void handleFile(
        const Folder &folder, const Entry &entry, bool deleting, Tally &tally, Node &node)
    {
        std::int64_t size = -1;
        const EntryKind kind = folder.examine(entry, size);
        if (kind == EntryKind::Missing)
            return; // gone since the listing
        if (kind != EntryKind::File) {
            node.stays = true; // swapped for a link or a folder since the listing
            return;
        }
        if (!deleting) {
            // A file whose size cannot be read still counts, without bytes.
            ++tally.files;
            tally.bytes += size > 0 ? size : 0;
            return;
        }
        bool gone = false;
        if (size >= 0 && folder.removeFile(entry, &gone)) {
            ++tally.files;
            tally.bytes += size;
        } else if (!gone) {
            ++tally.skipped;
            node.stays = true;
        }
    }

    // One piece of work below node is done; remove every folder that is now finished, each
    // through its parent.
    void complete(std::shared_ptr<Node> node, FolderPtr inHand)
    {
        while (node && node->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            letGo(*node);
            Node *parent = node->parent.get();
            if (!parent)
                break;
            FolderPtr parentFolder;
            if (m_removeFolders && !node->gone) {
                if (node->stays || stopped() || isNestedRoot(node->path)) {
                    parent->stays = true;
                } else {
                    parentFolder = parentOf(*node, inHand);
                    if (!parentFolder || !parentFolder->removeFolder(node->entry))
                        parent->stays = true;
                }
            }
            inHand = std::move(parentFolder);
            node = node->parent;
        }
    }

    FolderPtr parentOf(Node &node, const FolderPtr &inHand)
    {
        Node &parent = *node.parent;
        {
            std::lock_guard lock(parent.mutex);
            if (parent.folder)
                return parent.folder;
        }
        if (inHand && m_canOpenParent) {
            Folder up = inHand->openParent(parent.entry.id);
            if (up.isOpen())
                return std::make_shared<Folder>(std::move(up));
        }
        return acquire(parent);
    }

    bool isNestedRoot(const PathString &path) const
    {
        return std::any_of(m_nestedRoots.begin(), m_nestedRoots.end(),
            [&](const PathString &root) { return detail::samePath(path, root); });
    }

    const WalkOptions &m_options;
    const unsigned m_maxThreads;
    const bool m_removeFolders;
    const unsigned m_budget;
    const bool m_canOpenParent;
    std::vector<PathString> m_suffixes;
    std::vector<PathString> m_fragments;
    std::vector<PathString> m_excluded;
    std::vector<PathString> m_nestedRoots;
    std::atomic<int> m_kept { 0 };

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

EntryKind entryKind(const PathString &path)
{
    try {
        if (!isAbsolutePath(path))
            return EntryKind::Missing;
        PathString name;
        OpenError error = OpenError::None;
        const Folder parent = detail::openParentPath(path, name, nullptr, &error);
        if (!parent.isOpen()) {
            if (error == OpenError::Link)
                return EntryKind::Link;
            if (name.empty() && detail::openFolderPath(path, nullptr, nullptr).isOpen())
                return EntryKind::Directory; // a drive root, or "/"
            return EntryKind::Missing;
        }
        Entry entry;
        entry.name = name;
        std::int64_t size = -1;
        return parent.examine(entry, size);
    } catch (...) {
        return EntryKind::Missing;
    }
}

bool listDirectory(const PathString &folder, std::vector<DirEntry> &entries)
{
    try {
        if (!isAbsolutePath(folder))
            return false;
        const Folder open = detail::openFolderPath(folder, nullptr, nullptr);
        std::vector<Entry> listed;
        if (!open.isOpen() || !open.list(listed))
            return false;
        for (Entry &entry : listed)
            entries.push_back(DirEntry { std::move(entry.name), entry.kind });
        return true;
    } catch (...) {
        return false;
    }
}

Tally walkFolders(const std::vector<PathString> &roots, const WalkOptions &options)
{
    return walkFolders(roots, {}, options);
}

Tally walkFolders(const std::vector<PathString> &roots,
    const std::vector<std::shared_ptr<const HeldFolder>> &held, const WalkOptions &options)
{
    try {
        Walk walk(options);
        walk.addRoots(roots, held);
        return walk.run();
    } catch (...) {
        return {};
    }
}

namespace detail {

Tally walkOpenFolder(
    const std::shared_ptr<Folder> &folder, const PathString &path, const WalkOptions &options)
{
    try {
        if (!folder || !folder->isOpen())
            return {};
        Walk walk(options);
        walk.addOpenRoot(folder, path);
        return walk.run();
    } catch (...) {
        return {};
    }
}

} // namespace detail

Tally walkFile(const PathString &path, const WalkOptions &options)
{
    try {
        if (!isAbsolutePath(path) || (options.stop && options.stop->load()))
            return {};
        PathString name;
        PathString realParent;
        OpenError error = OpenError::None;
        const Folder parent = detail::openParentPath(path, name, &realParent, &error);
        if (!parent.isOpen())
            return Tally { 0, 0, isReported(error) ? 1 : 0 };
        Entry entry;
        entry.name = name;
        std::int64_t size = -1;
        const EntryKind kind = parent.examine(entry, size);
        if (kind == EntryKind::Link)
            return Tally { 0, 0, 1 };
        if (kind != EntryKind::File)
            return {};
        if (options.guard && options.guard(joinPath(realParent, name)))
            return Tally { 0, 0, 1 };
        if (options.mode == WalkMode::Measure)
            return Tally { 1, size > 0 ? size : 0, 0 };
        bool gone = false;
        if (size >= 0 && parent.removeFile(entry, &gone))
            return Tally { 1, size, 0 };
        return Tally { 0, 0, gone ? 0 : 1 };
    } catch (...) {
        return {};
    }
}

} // namespace kelbrin::native
