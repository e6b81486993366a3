// A folder held open from its check until it is removed: opened through its parent, which is
// reached without links, and walked, taken over and emptied through its own handle; at the end
// removed through the parent, when the parent still holds this very folder under its name.
#include "file_walk_platform.h"

namespace kelbrin::native {

using detail::Entry;
using detail::Folder;
using detail::OpenError;

struct HeldFolder::State {
    Folder parent;
    std::shared_ptr<Folder> folder;
    Entry entry; // the folder as its parent holds it
    PathString realPath;
    OpenError error = OpenError::Missing;
};

HeldFolder::HeldFolder()
    : m_state(std::make_unique<State>())
{ }

HeldFolder::HeldFolder(const PathString &path)
    : HeldFolder()
{
    try {
        if (!isAbsolutePath(path))
            return;
        State &state = *m_state;
        PathString name;
        PathString realParent;
        state.parent = detail::openParentPath(path, name, &realParent, &state.error);
        if (!state.parent.isOpen()) {
            if (name.empty() && state.error != OpenError::Link)
                state.error = OpenError::Denied; // a root has no parent to be removed from
            return;
        }
        Folder held = state.parent.openHeld(name, &state.error);
        if (!held.isOpen())
            return;
        state.entry.name = name;
        state.entry.kind = EntryKind::Directory;
        state.entry.id = held.id();
        if (!held.realPath(state.realPath))
            state.realPath = joinPath(realParent, name);
        state.folder = std::make_shared<Folder>(std::move(held));
        state.error = OpenError::None;
    } catch (...) {
        m_state = std::make_unique<State>();
        m_state->error = OpenError::Denied;
    }
}

HeldFolder::~HeldFolder() = default;
HeldFolder::HeldFolder(HeldFolder &&other) noexcept = default;
HeldFolder &HeldFolder::operator=(HeldFolder &&other) noexcept = default;

bool HeldFolder::isOpen() const
{
    return m_state && m_state->folder && m_state->folder->isOpen();
}

bool HeldFolder::isMissing() const
{
    return !isOpen() && (!m_state || m_state->error == OpenError::Missing);
}

bool HeldFolder::isRefused() const
{
    return !isOpen() && m_state
        && (m_state->error == OpenError::Link || m_state->error == OpenError::Denied);
}

const PathString &HeldFolder::realPath() const
{
    static const PathString none;
    return m_state ? m_state->realPath : none;
}

Owner HeldFolder::owner() const
{
    try {
        return isOpen() ? m_state->folder->owner() : Owner::Unknown;
    } catch (...) {
        return Owner::Unknown;
    }
}

bool HeldFolder::isOwnedByThisUser() const
{
    try {
        return isOpen() && m_state->folder->isOwnedByThisUser();
    } catch (...) {
        return false;
    }
}

Tally HeldFolder::walk(const WalkOptions &options) const
{
    if (!isOpen())
        return Tally { 0, 0, isRefused() ? 1 : 0 };
    if (options.guard && options.guard(m_state->realPath))
        return Tally { 0, 0, 1 };
    return detail::walkOpenFolder(m_state->folder, m_state->realPath, options);
}

Tally HeldFolder::remove(const WalkOptions &options)
{
    try {
        if (!isOpen() || (options.guard && options.guard(m_state->realPath)))
            return walk(options);
        const detail::ElevatedThread elevated;
        WalkOptions steps = options;
        steps.threads = 1; // the privileges are this thread's only
        steps.fileSuffixes.clear();
        steps.mode = WalkMode::TakeOver;
        m_state->parent.takeOver(m_state->entry);
        detail::walkOpenFolder(m_state->folder, m_state->realPath, steps);
        steps.mode = WalkMode::DeleteContents;
        steps.removeLinks = true;
        Tally removed = detail::walkOpenFolder(m_state->folder, m_state->realPath, steps);
        const bool stopped = options.stop && options.stop->load();
        m_state->folder.reset(); // it is let go: it can be removed now
        if (!stopped && !m_state->parent.removeFolder(m_state->entry) && removed.skipped == 0) {
            std::int64_t size = -1;
            if (m_state->parent.examine(m_state->entry, size) != EntryKind::Missing)
                ++removed.skipped; // nothing stayed inside, yet it could not be removed
        }
        release();
        return removed;
    } catch (...) {
        release();
        return {};
    }
}

void HeldFolder::release()
{
    if (!m_state)
        return;
    m_state->folder.reset();
    m_state->parent = Folder();
}

namespace detail {

std::shared_ptr<Folder> heldFolderOf(const HeldFolder &held)
{
    return held.isOpen() ? held.m_state->folder : nullptr;
}

} // namespace detail

} // namespace kelbrin::native
