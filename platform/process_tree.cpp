#include "process_tree.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <vector>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace kelbrin {

#ifdef Q_OS_WIN

// The extended start-up information that creates the child inside the job, so nothing it
// starts can run before it belongs there. It must outlive the CreateProcess call.
struct ProcessTree::StartupInfoHolder {
    STARTUPINFOEXW info {};
    std::vector<char> attributeBuffer;
    HANDLE job = nullptr;
    bool listReady = false;
    bool used = false;
};

ProcessTree::ProcessTree()
{
    m_job = CreateJobObjectW(nullptr, nullptr);
}

ProcessTree::~ProcessTree()
{
    if (m_startup) {
        if (m_startup->listReady)
            DeleteProcThreadAttributeList(m_startup->info.lpAttributeList);
        delete m_startup;
    }
    // Without the kill-on-close limit: what a finished command left running (a program it
    // opened) stays open.
    if (m_job)
        CloseHandle(static_cast<HANDLE>(m_job));
}

void ProcessTree::prepare(QProcess &process)
{
    if (!m_job)
        return;
    process.setCreateProcessArgumentsModifier([this](QProcess::CreateProcessArguments *args) {
        delete m_startup;
        m_startup = new StartupInfoHolder;
        m_startup->job = static_cast<HANDLE>(m_job);
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        m_startup->attributeBuffer.resize(size);
        auto *list
            = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_startup->attributeBuffer.data());
        if (!InitializeProcThreadAttributeList(list, 1, 0, &size))
            return;
        m_startup->listReady = true;
        m_startup->info.lpAttributeList = list;
        if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_JOB_LIST, &m_startup->job,
                sizeof(HANDLE), nullptr, nullptr))
            return;
        m_startup->info.StartupInfo = *args->startupInfo;
        m_startup->info.StartupInfo.cb = sizeof(STARTUPINFOEXW);
        args->startupInfo = &m_startup->info.StartupInfo;
        args->flags |= EXTENDED_STARTUPINFO_PRESENT;
        m_startup->used = true;
    });
}

void ProcessTree::adopt(QProcess &process)
{
    if (!m_job || (m_startup && m_startup->used))
        return;
    // The job could not be given at creation: join it now.
    HANDLE child
        = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, DWORD(process.processId()));
    if (child) {
        AssignProcessToJobObject(static_cast<HANDLE>(m_job), child);
        CloseHandle(child);
    }
}

void ProcessTree::terminate(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    if (!m_job || !TerminateJobObject(static_cast<HANDLE>(m_job), 1))
        process.kill();
}

#else

ProcessTree::ProcessTree()
{
    m_killTimer.setSingleShot(true);
    m_killTimer.setInterval(kKillGraceMs);
}

ProcessTree::~ProcessTree() = default;

void ProcessTree::prepare(QProcess &process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

void ProcessTree::adopt(QProcess &process)
{
    m_group = process.processId();
}

void ProcessTree::terminate(QProcess &process)
{
    if (process.state() == QProcess::NotRunning || m_group <= 0)
        return;
    ::kill(pid_t(-m_group), SIGTERM);
    // While the child runs, its id (and so the group's) cannot be taken by another process.
    QObject::disconnect(&m_killTimer, nullptr, nullptr, nullptr);
    QObject::connect(&m_killTimer, &QTimer::timeout, &m_killTimer, [this, &process] {
        if (process.state() != QProcess::NotRunning)
            ::kill(pid_t(-m_group), SIGKILL);
    });
    m_killTimer.start();
}

#endif

} // namespace kelbrin
