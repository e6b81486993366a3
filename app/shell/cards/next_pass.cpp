/*
 * Runs the given work once on a coming event-loop pass, merging the requests made before then.
 */
#include "next_pass.h"

namespace kelbrin {

NextPass::NextPass(QObject *owner, std::function<void()> work)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, owner, std::move(work));
}

void NextPass::request()
{
    m_timer.start();
}

} // namespace kelbrin
