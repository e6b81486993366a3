#include "service_item.h"

#include "service_translations.h"

namespace kelbrin {
namespace {

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

const ServiceTranslation *findTranslation(
    std::span<const ServiceTranslation> table, QStringView serviceName)
{
    for (const ServiceTranslation &entry : table) {
        if (QStringView(entry.serviceName) == serviceName)
            return &entry;
    }
    return nullptr;
}

// The one choice all three getters make, each with its own table field and pair of texts.
QString pick(QStringView language, QStringView serviceName,
    std::u16string_view ServiceTranslation::*field, const QString &english, const QString &korean)
{
    const ServiceTranslation *entry = nullptr;
    if (language == u"ja")
        entry = findTranslation(serviceTranslationsJa(), serviceName);
    else if (language == u"zh")
        entry = findTranslation(serviceTranslationsZh(), serviceName);
    else if (language == u"en")
        return english;
    else
        return korean;
    return entry ? toQString(entry->*field) : english;
}

} // namespace

QString serviceCategoryText(ServiceCategory category)
{
    switch (category) {
    case ServiceCategory::general:
        return QStringLiteral("ServiceCategory.general");
    case ServiceCategory::caution:
        return QStringLiteral("ServiceCategory.caution");
    case ServiceCategory::enterprise:
        return QStringLiteral("ServiceCategory.enterprise");
    case ServiceCategory::security:
        return QStringLiteral("ServiceCategory.security");
    }
    return {};
}

QString serviceStartTypeText(ServiceStartType startType)
{
    switch (startType) {
    case ServiceStartType::system:
        return QStringLiteral("ServiceStartType.system");
    case ServiceStartType::boot:
        return QStringLiteral("ServiceStartType.boot");
    case ServiceStartType::automatic:
        return QStringLiteral("ServiceStartType.auto");
    case ServiceStartType::demand:
        return QStringLiteral("ServiceStartType.demand");
    case ServiceStartType::disabled:
        return QStringLiteral("ServiceStartType.disabled");
    }
    return {};
}

ServiceItem::ServiceItem(QString serviceName_, QString displayNameKo_, QString displayNameEn_,
    QString descriptionKo_, QString descriptionEn_, QString noteKo_, QString noteEn_,
    ServiceCategory category_)
    : serviceName(std::move(serviceName_))
    , displayNameKo(std::move(displayNameKo_))
    , displayNameEn(std::move(displayNameEn_))
    , descriptionKo(std::move(descriptionKo_))
    , descriptionEn(std::move(descriptionEn_))
    , noteKo(std::move(noteKo_))
    , noteEn(std::move(noteEn_))
    , category(category_)
{ }

QString ServiceItem::localizedName(QStringView language) const
{
    return pick(language, serviceName, &ServiceTranslation::name, displayNameEn, displayNameKo);
}

QString ServiceItem::localizedDescription(QStringView language) const
{
    return pick(language, serviceName, &ServiceTranslation::desc, descriptionEn, descriptionKo);
}

QString ServiceItem::localizedNote(QStringView language) const
{
    return pick(language, serviceName, &ServiceTranslation::note, noteEn, noteKo);
}

} // namespace kelbrin
