#include "next_pass.h"

#include <QTimer>

namespace kelbrin {

NextPass::NextPass(QObject *owner, std::function<void()> work)
    : m_owner(owner)
    , m_work(std::move(work))
{ }

void NextPass::request()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, m_owner, [this] {
        m_pending = false;
        m_work();
    });
}

} // namespace kelbrin
