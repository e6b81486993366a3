// One Windows service of the service manager: its names and texts, its category and the
// state last read from the system.
#pragma once

#include <QString>
#include <QStringView>

#include <QList>
#include <memory>

namespace kelbrin {

// Declaration order is the order of the services page's category chips.
enum class ServiceCategory { general, caution, enterprise, security };

// A service's start type. The declaration order is NOT the order of the numbers Windows
// stores (boot 0, system 1, auto 2, demand 3, disabled 4): convert by name, never by position.
// `automatic` stands for the start type named "auto" ("auto" is a C++ keyword).
enum class ServiceStartType { system, boot, automatic, demand, disabled };

// "ServiceCategory." followed by the value's name, e.g. "ServiceCategory.caution". (Not named
// toString: QTest finds its own toString for enums by argument lookup.)
QString serviceCategoryText(ServiceCategory category);
// "ServiceStartType." followed by the value's name, e.g. "ServiceStartType.auto".
QString serviceStartTypeText(ServiceStartType startType);

class ServiceItem
{
public:
    ServiceItem(QString serviceName, QString displayNameKo, QString displayNameEn,
        QString descriptionKo, QString descriptionEn, QString noteKo, QString noteEn,
        ServiceCategory category);

    // Fixed at construction. serviceName is spelled as Windows spells it ("DiagTrack").
    const QString serviceName;
    const QString displayNameKo;
    const QString displayNameEn;
    const QString descriptionKo;
    const QString descriptionEn;
    const QString noteKo;
    const QString noteEn;
    const ServiceCategory category;

    // Read from the system by the service query; startType also set by the start-type change.
    bool running = false;
    ServiceStartType startType = ServiceStartType::disabled;
    // False until a query has answered for this service. An unread service is shown as
    // unknown, counts for nothing in the score and is never recommended: its `running` and
    // `startType` above are only the defaults, not what the system holds.
    bool stateKnown = false;
    // Set while a recommendation run changes the service; its card does not act meanwhile.
    bool isBusy = false;

    // "ja"/"zh": the entry of the service in that language's table, else the English text;
    // "en": English; any other code (case-sensitive, "EN" included): Korean.
    QString localizedName(QStringView language) const;
    QString localizedDescription(QStringView language) const;
    QString localizedNote(QStringView language) const;
};

// The services list, its cards and the recommendations share the same records.
using ServiceItemPtr = std::shared_ptr<ServiceItem>;
using ServiceList = QList<ServiceItemPtr>;

} // namespace kelbrin
