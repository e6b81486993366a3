// The memory cleaner's PowerShell script: a small C# class compiled at run time that empties
// every working set and the system's memory lists, then compares two memory snapshots.
#include "memory_cleaner.h"

namespace kelbrin {

// The script takes a snapshot, enables two privileges, empties each process's working set, sends
// the three memory-list commands, flushes the file cache, waits 500 ms and takes a second
// snapshot. The privileges come first because Windows checks them when the list commands and the
// cache call are made. Failures are swallowed per step: a process whose handle cannot be opened is
// skipped and the loop goes on. The native buffer, the token and each process object are released
// in finally blocks, so a failing step does not leak them.
QString memoryCleanerScript()
{
    // The C# source sits in a single-quoted here-string, so PowerShell expands nothing in it; the
    // closing '@ must stay at the very start of its line. The freed amount is the drop in used
    // memory or, if that is not positive, the drop in cached memory. A drop of 536870912 bytes
    // divided by 1048576 prints FREED=512; exact halves round to even, so 2.5 becomes 2. If either
    // snapshot is null or neither figure fell, FreedMb keeps its 0. The Write-Output line must
    // keep the "FREED=" spelling and the semicolons, because parseMemoryCleanerOutput splits on
    // them.
    return QStringLiteral(R"PS($code = @'
using System;
using System.Diagnostics;
using System.Runtime.InteropServices;
using System.Security.Principal;
using System.Threading;

public class MemorySnapshot
{
    public ulong TotalRam;
    public ulong UsedRam;
    public ulong AvailableRam;
    public ulong CachedRam;
    public ulong SystemCacheRam;
}

public class OptimizationResult
{
    public bool Success;
    public bool Elevated;
    public int FreedMb;
}

public static class MemoryOptimizer
{
    public static class NativeMethods
    {
        [StructLayout(LayoutKind.Sequential)]
        public struct LUID
        {
            public uint LowPart;
            public int HighPart;
        }

        [StructLayout(LayoutKind.Sequential)]
        public struct TOKEN_PRIVILEGES
        {
            public uint PrivilegeCount;
            public LUID Luid;
            public uint Attributes;
        }

        [StructLayout(LayoutKind.Sequential)]
        public struct SYSTEM_MEMORY_LIST_COMMAND
        {
            public uint Command;
        }

        [StructLayout(LayoutKind.Sequential)]
        public struct PERFORMANCE_INFORMATION
        {
            public int cb;
            public UIntPtr CommitTotal;
            public UIntPtr CommitLimit;
            public UIntPtr CommitPeak;
            public UIntPtr PhysicalTotal;
            public UIntPtr PhysicalAvailable;
            public UIntPtr SystemCache;
            public UIntPtr KernelTotal;
            public UIntPtr KernelPaged;
            public UIntPtr KernelNonpaged;
            public UIntPtr PageSize;
            public int HandleCount;
            public int ProcessCount;
            public int ThreadCount;
        }

        [DllImport("psapi.dll", SetLastError = true)]
        public static extern bool EmptyWorkingSet(IntPtr process);

        [DllImport("psapi.dll", SetLastError = true)]
        public static extern bool GetPerformanceInfo(ref PERFORMANCE_INFORMATION information, int size);

        [DllImport("ntdll.dll")]
        public static extern int NtSetSystemInformation(int informationClass, IntPtr information, int length);

        [DllImport("kernel32.dll", SetLastError = true)]
        public static extern bool SetSystemFileCacheSize(IntPtr minimum, IntPtr maximum, int flags);

        [DllImport("kernel32.dll")]
        public static extern IntPtr GetCurrentProcess();

        [DllImport("kernel32.dll", SetLastError = true)]
        public static extern bool CloseHandle(IntPtr handle);

        [DllImport("advapi32.dll", SetLastError = true)]
        public static extern bool OpenProcessToken(IntPtr process, uint access, out IntPtr token);

        [DllImport("advapi32.dll", SetLastError = true, CharSet = CharSet.Unicode)]
        public static extern bool LookupPrivilegeValue(string systemName, string name, out LUID luid);

        [DllImport("advapi32.dll", SetLastError = true)]
        public static extern bool AdjustTokenPrivileges(IntPtr token, bool disableAll,
            ref TOKEN_PRIVILEGES newState, uint length, IntPtr previousState, IntPtr returnLength);
    }

    private const int SystemMemoryListInformation = 80;

    public static OptimizationResult Execute()
    {
        OptimizationResult result = new OptimizationResult();
        result.Elevated = new WindowsPrincipal(WindowsIdentity.GetCurrent())
            .IsInRole(WindowsBuiltInRole.Administrator);
        MemorySnapshot before = GetMemorySnapshot();
        EnablePrivilege("SeProfileSingleProcessPrivilege");
        EnablePrivilege("SeIncreaseQuotaPrivilege");
        try
        {
            foreach (Process process in Process.GetProcesses())
            {
                try
                {
                    IntPtr handle = process.Handle;
                    if (handle != IntPtr.Zero)
                        NativeMethods.EmptyWorkingSet(handle);
                }
                catch { }
                finally
                {
                    process.Dispose();
                }
            }
        }
        catch { }
        // Empty all working sets, flush the modified list, purge the standby list.
        foreach (uint command in new uint[] { 2, 3, 4 })
        {
            try { RunMemoryCommand(command); } catch { }
        }
        ClearFileCache();
        Thread.Sleep(500);
        MemorySnapshot after = GetMemorySnapshot();
        result.Success = true;
        if (before != null && after != null)
        {
            long freed = (long)before.UsedRam - (long)after.UsedRam;
            if (freed <= 0)
                freed = (long)before.CachedRam - (long)after.CachedRam;
            if (freed > 0)
                result.FreedMb = (int)Math.Round(freed / 1048576.0, MidpointRounding.ToEven);
        }
        return result;
    }

    private static int RunMemoryCommand(uint command)
    {
        NativeMethods.SYSTEM_MEMORY_LIST_COMMAND data = new NativeMethods.SYSTEM_MEMORY_LIST_COMMAND();
        data.Command = command;
        int size = Marshal.SizeOf(typeof(NativeMethods.SYSTEM_MEMORY_LIST_COMMAND));
        IntPtr buffer = Marshal.AllocHGlobal(size);
        try
        {
            Marshal.StructureToPtr(data, buffer, false);
            return NativeMethods.NtSetSystemInformation(SystemMemoryListInformation, buffer, size);
        }
        finally
        {
            Marshal.FreeHGlobal(buffer);
        }
    }

    private static void ClearFileCache()
    {
        try
        {
            NativeMethods.SetSystemFileCacheSize(new IntPtr(-1), new IntPtr(-1), 0);
        }
        catch { }
    }

    private static MemorySnapshot GetMemorySnapshot()
    {
        try
        {
            NativeMethods.PERFORMANCE_INFORMATION information = new NativeMethods.PERFORMANCE_INFORMATION();
            information.cb = Marshal.SizeOf(typeof(NativeMethods.PERFORMANCE_INFORMATION));
            if (!NativeMethods.GetPerformanceInfo(ref information, information.cb))
                return null;
            ulong pageSize = information.PageSize.ToUInt64();
            MemorySnapshot snapshot = new MemorySnapshot();
            snapshot.TotalRam = information.PhysicalTotal.ToUInt64() * pageSize;
            snapshot.AvailableRam = information.PhysicalAvailable.ToUInt64() * pageSize;
            snapshot.UsedRam = snapshot.TotalRam > snapshot.AvailableRam
                ? snapshot.TotalRam - snapshot.AvailableRam : 0;
            snapshot.CachedRam = information.SystemCache.ToUInt64() * pageSize;
            snapshot.SystemCacheRam = snapshot.CachedRam;
            return snapshot;
        }
        catch
        {
            return null;
        }
    }

    private static void EnablePrivilege(string name)
    {
        IntPtr token = IntPtr.Zero;
        try
        {
            // TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY
            if (!NativeMethods.OpenProcessToken(NativeMethods.GetCurrentProcess(), 0x0020 | 0x0008, out token))
                return;
            NativeMethods.LUID luid;
            if (!NativeMethods.LookupPrivilegeValue(null, name, out luid))
                return;
            NativeMethods.TOKEN_PRIVILEGES privileges = new NativeMethods.TOKEN_PRIVILEGES();
            privileges.PrivilegeCount = 1;
            privileges.Luid = luid;
            privileges.Attributes = 0x0002; // SE_PRIVILEGE_ENABLED
            NativeMethods.AdjustTokenPrivileges(token, false, ref privileges, 0, IntPtr.Zero, IntPtr.Zero);
        }
        catch { }
        finally
        {
            if (token != IntPtr.Zero)
                NativeMethods.CloseHandle(token);
        }
    }
}
'@
Add-Type -TypeDefinition $code -ReferencedAssemblies 'System.Core'
$res = [MemoryOptimizer]::Execute()
Write-Output ('SUCCESS=' + [bool]$res.Success + ';ELEVATED=' + [bool]$res.Elevated + ';FREED=' + [int]$res.FreedMb)
)PS");
}

} // namespace kelbrin
