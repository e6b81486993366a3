#include "process_tree.h"

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <utility>

#ifdef Q_OS_WIN
#include <vector>
#include <windows.h>
#else
#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace kelbrin {

namespace {

// Trees whose child has started, until they go.
QList<ProcessTree *> &liveTrees()
{
    static QList<ProcessTree *> trees;
    return trees;
}

// Once per application: its quitting ends what is still running.
void endTreesWhenTheAppQuits()
{
    static QCoreApplication *hooked = nullptr;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app == hooked)
        return;
    hooked = app;
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, &ProcessTree::endAllNow);
    qAddPostRoutine(&ProcessTree::endAllNow);
}

} // namespace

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
    liveTrees().removeAll(this);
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
    m_process = &process;
    liveTrees().append(this);
    endTreesWhenTheAppQuits();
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

void ProcessTree::endAllNow()
{
    // Terminating a job is immediate: there is no grace period to cut short.
    for (ProcessTree *tree : std::as_const(liveTrees()))
        if (tree->m_process)
            tree->terminate(*tree->m_process);
}

#else

namespace {

struct ProcessEntry {
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t group = 0;
    quint64 startTime = 0; // since boot, in clock ticks: tells a reused id apart
};

bool operator==(const ProcessEntry &a, const ProcessEntry &b)
{
    return a.pid == b.pid && a.startTime == b.startTime;
}

QByteArray readProcFile(pid_t pid, const char *name)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + '/' + name;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray content;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        content.append(buffer, got);
    }
    ::close(fd);
    return content;
}

// A living process (zombies have nothing left to end).
std::optional<ProcessEntry> readEntry(pid_t pid)
{
    const QByteArray stat = readProcFile(pid, "stat");
    // "pid (name) state parent group session ...": the name may hold anything but ")".
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    // After the name: state is field 0, parent 1, group 2 and the start time 19.
    if (fields.size() < 20 || fields.at(0) == "Z" || fields.at(0) == "X")
        return std::nullopt;
    return ProcessEntry { pid, pid_t(fields.at(1).toLongLong()), pid_t(fields.at(2).toLongLong()),
        fields.at(19).toULongLong() };
}

QList<ProcessEntry> runningProcesses()
{
    QList<ProcessEntry> entries;
    const pid_t self = ::getpid();
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &name : names) {
        bool number = false;
        const pid_t pid = pid_t(name.toLongLong(&number));
        if (!number || pid <= 1 || pid == self)
            continue;
        if (const std::optional<ProcessEntry> entry = readEntry(pid))
            entries.append(*entry);
    }
    return entries;
}

bool carriesMark(pid_t pid, const QByteArray &markEntry)
{
    const QByteArray environment = '\0' + readProcFile(pid, "environ");
    return environment.contains('\0' + markEntry + '\0');
}

// What is known of one tree: its child, its group (while the child runs), the processes
// found in it before, and its mark.
struct TreeTrace {
    ProcessEntry root;
    pid_t group = 0;
    QList<ProcessEntry> known;
    QByteArray markEntry; // "KELBRIN_PROCESS_TREE=..."
};

bool stillRuns(const ProcessEntry &process)
{
    const std::optional<ProcessEntry> now = readEntry(process.pid);
    return now && *now == process;
}

// Every living process of the tree: its seeds and all their descendants.
QList<ProcessEntry> findMembers(const TreeTrace &trace)
{
    const QList<ProcessEntry> all = runningProcesses();
    QSet<pid_t> member;
    for (const ProcessEntry &entry : all) {
        const bool seed = entry == trace.root || (trace.group > 0 && entry.group == trace.group)
            || trace.known.contains(entry) || carriesMark(entry.pid, trace.markEntry);
        if (seed)
            member.insert(entry.pid);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const ProcessEntry &entry : all) {
            if (!member.contains(entry.pid) && member.contains(entry.parent)) {
                member.insert(entry.pid);
                grew = true;
            }
        }
    }
    QList<ProcessEntry> members;
    for (const ProcessEntry &entry : all)
        if (member.contains(entry.pid))
            members.append(entry);
    return members;
}

QList<ProcessEntry> signalTree(const TreeTrace &trace, int signal)
{
    const QList<ProcessEntry> members = findMembers(trace);
    if (trace.group > 0)
        ::kill(-trace.group, signal);
    for (const ProcessEntry &entry : members)
        ::kill(entry.pid, signal);
    return members;
}

// Trees sent the terminate signal that get the kill signal at the end of their grace period.
QList<TreeTrace> &graceTrees()
{
    static QList<TreeTrace> trees;
    return trees;
}

void killNow(TreeTrace trace)
{
    // The group id is only safe to signal while the child that leads it still runs.
    if (!stillRuns(trace.root))
        trace.group = 0;
    signalTree(trace, SIGKILL);
}

void killAfterGrace(const TreeTrace &trace)
{
    // Without an event loop to come back to, there is no grace period.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown()) {
        killNow(trace);
        return;
    }
    graceTrees().append(trace);
    const QByteArray mark = trace.markEntry;
    QTimer::singleShot(ProcessTree::kKillGraceMs, app, [mark] {
        QList<TreeTrace> &trees = graceTrees();
        for (qsizetype i = 0; i < trees.size(); ++i) {
            if (trees.at(i).markEntry == mark) {
                killNow(trees.takeAt(i));
                return;
            }
        }
    });
}

} // namespace

ProcessTree::ProcessTree()
{
    m_mark = QByteArray::number(::getpid()) + '.'
        + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

ProcessTree::~ProcessTree()
{
    liveTrees().removeAll(this);
}

void ProcessTree::prepare(QProcess &process)
{
    QProcessEnvironment environment = process.processEnvironment();
    // An empty environment is one the child gets as it is: nothing of the app's may fill it.
    if (environment.inheritsFromParent())
        environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kMarkVariable), QString::fromLatin1(m_mark));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] {
        ::setpgid(0, 0);
        // The child adopts what its descendants leave orphaned, so a process that cleared
        // the mark from its environment and left the group still links to the tree while
        // the child runs. What the child leaves behind when it ends goes on to init and stays.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
    });
}

void ProcessTree::adopt(QProcess &process)
{
    m_process = &process;
    m_group = process.processId();
    liveTrees().append(this);
    endTreesWhenTheAppQuits();
}

namespace {

TreeTrace traceOf(qint64 group, const QByteArray &mark)
{
    TreeTrace trace;
    trace.root = readEntry(pid_t(group)).value_or(ProcessEntry {});
    trace.group = pid_t(group);
    trace.markEntry = QByteArray(ProcessTree::kMarkVariable) + '=' + mark;
    return trace;
}

} // namespace

void ProcessTree::terminate(QProcess &process)
{
    // While the child runs, its id (and so the group's) cannot be taken by another process.
    if (process.state() == QProcess::NotRunning || m_group <= 0)
        return;
    TreeTrace trace = traceOf(m_group, m_mark);
    trace.known = signalTree(trace, SIGTERM);
    killAfterGrace(trace);
}

void ProcessTree::endAllNow()
{
    for (const TreeTrace &trace : std::exchange(graceTrees(), {}))
        killNow(trace);
    for (ProcessTree *tree : std::as_const(liveTrees())) {
        if (tree->m_process && tree->m_process->state() != QProcess::NotRunning
            && tree->m_group > 0)
            killNow(traceOf(tree->m_group, tree->m_mark));
    }
}

#endif

} // namespace kelbrin
