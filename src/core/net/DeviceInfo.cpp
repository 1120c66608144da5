/*
 * Collects a description of the machine and writes it as JSON. LerDispositivo fills the struct
 * from Qt's system, locale, screen and network queries, and toJson then only formats what is
 * stored. The values are a snapshot: a later change of screen or network shows only after another
 * reading. Fields that have no source here are sent with their defaults.
 */
#include "DeviceInfo.h"

#include "app/Clock.h"
#include "app/Formatos.h"
#include "json/uVXJson.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMetaEnum>
#include <QNetworkInterface>
#include <QScreen>
#include <QSysInfo>
#include <QVersionNumber>
#include <cmath>

namespace {
// Rounds to whole pixels, since a fractional scale can give fractional sizes.
QString tamanho(double largura, double altura) {
    return QString::number(std::lround(largura)) + QStringLiteral(" x ") +
           QString::number(std::lround(altura));
}

// The first adapter that is up with an address, loopback aside.
QNetworkInterface adaptadorAtivo() {
    // Takes the first match in the order the system lists its interfaces; with several active
    // adapters, that order decides which type and hardware address are reported.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
            !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return i;
    }
    // A default-constructed interface is not valid, which the caller tests before reading its
    // type.
    return {};
}

void preencherTela(TDeviceInf& d) {
    // Screens exist only under a QGuiApplication; the cast gives null when the process runs a
    // plain QCoreApplication, and primaryScreen itself may return null.
    const QScreen* tela = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
    const QSizeF logica = tela ? QSizeF(tela->size()) : QSizeF();
    d.tela_escala = tela ? tela->devicePixelRatio() : 1.0;
    d.tela_logica = tamanho(logica.width(), logica.height());
    // Qt reports the size in device-independent pixels, so the physical size is that times the
    // ratio: 1536 x 864 at 1.25 gives "1920 x 1080".
    d.tela_fisica = tamanho(logica.width() * d.tela_escala, logica.height() * d.tela_escala);
    // Both landscape directions count; any other orientation, or no screen, is reported as
    // Portrait.
    const bool paisagem = tela && (tela->orientation() == Qt::LandscapeOrientation ||
                                   tela->orientation() == Qt::InvertedLandscapeOrientation);
    d.orientacao = paisagem ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
}
} // namespace

QString TDeviceInf::toJson() const {
    TJSONObject o;
    o.put(QStringLiteral("cnpj"), cnpj);
    o.put(QStringLiteral("data"), FormatDateTime(QStringLiteral("dd/mm/yyyy"), data));
    o.put(QStringLiteral("dispositivo"), dispositivo);
    o.put(QStringLiteral("plataforma"), plataforma);
    o.put(QStringLiteral("arquitetura"), arquitetura);
    o.put(QStringLiteral("linguagem"), linguagem);
    o.put(QStringLiteral("orientacao"), orientacao);
    o.put(QStringLiteral("tablet"), tablet);
    o.put(QStringLiteral("phablet"), phablet);
    o.put(QStringLiteral("tela_fisica"), tela_fisica);
    o.put(QStringLiteral("tela_logica"), tela_logica);
    o.put(QStringLiteral("tela_escala"), tela_escala);
    o.put(QStringLiteral("rede_operadora"), rede_operadora);
    o.put(QStringLiteral("internet_tipo"), internet_tipo);
    o.put(QStringLiteral("rede_tipo"), rede_tipo);
    o.put(QStringLiteral("mac_address"), mac_address);
    o.put(QStringLiteral("uid"), uid);
    return o.ToString();
}

TDeviceInf LerDispositivo(const QString& cnpj) {
    // Whatever is not assigned below keeps the struct's default, such as "Not support" for
    // rede_operadora and an empty uid.
    TDeviceInf d;
    d.cnpj = cnpj;
    d.data = Clock::instance().now();
    d.dispositivo = QSysInfo::prettyProductName();
    // Parsing the version guarantees a major and a minor part: "11" has no minor, which reads as
    // 0, so Windows 11 gives "winnt 11.0".
    const QVersionNumber versao = QVersionNumber::fromString(QSysInfo::productVersion());
    d.plataforma = QSysInfo::kernelType() + ' ' + QString::number(versao.majorVersion()) + '.' +
                   QString::number(versao.minorVersion());
    d.arquitetura = QSysInfo::currentCpuArchitecture() + '/' + QSysInfo::buildAbi();
    d.linguagem = QLocale::languageToCode(QLocale::system().language());
    preencherTela(d);
    // A desktop: no tablet, no carrier, no device id; the connection kind is that of the active adapter.
    const QNetworkInterface adaptador = adaptadorAtivo();
    // Sends the name of Qt's enum value, such as "Ethernet" or "Wifi", so the text follows Qt's
    // spelling; "None" stands for no active adapter.
    d.internet_tipo =
        adaptador.isValid()
            ? QString::fromLatin1(
                  QMetaEnum::fromType<QNetworkInterface::InterfaceType>().valueToKey(adaptador.type()))
            : QStringLiteral("None");
    d.rede_tipo = QStringLiteral("Unknown");
    // Empty when no adapter was found.
    d.mac_address = adaptador.hardwareAddress();
    return d;
}
