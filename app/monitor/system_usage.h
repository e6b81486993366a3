// One sample of the system monitor.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kelbrin {

struct SystemUsage {
    double cpuPercent = 0.0; // CPU use since the previous sample, 0 to 100
    double memoryPercent = 0.0; // physical memory in use, 0 to 100
    qint64 memoryTotalMb = 0; // total physical memory in MiB; 0 when it cannot be read
    qint64 memoryUsedMb = 0; // physical memory in use in MiB; 0 when it cannot be read
    double diskPercent = 0.0; // used share of the system drive, 0 to 100
    double diskTotalGb = 0.0; // size of the system drive in GiB
    double diskUsedGb = 0.0; // used space of the system drive in GiB
    double networkMbps = 0.0; // received plus sent since the previous sample; 1 Mbit = 2^20 bits
    QString networkText; // networkMbps for display, such as "12.3 Mbps" or "512 Kbps"
};

} // namespace kelbrin
