// A made-up station log in ADIF for the benchmarks: `count` contacts, `busy` of them with EA7XY
// and the rest spread over 4,000 other stations.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

namespace bench_support {

inline std::string adifLog(int count, int busy) {
    std::string out = "bench\r\n<ADIF_VER:5>3.1.6 <EOH>\r\n";
    char line[256];
    for (int n = 0; n < count; ++n) {
        char call[7];
        if (n < busy)
            std::snprintf(call, sizeof call, "EA7XY");
        else
            std::snprintf(call, sizeof call, "EA%04d", n % 4000);
        const int day = 1 + n / 4000 % 28, month = 1 + n / 112000 % 12, minute = n % 1440;
        std::snprintf(line, sizeof line,
                      "<CALL:%zu>%s <QSO_DATE:8>2023%02d%02d <TIME_ON:4>%02d%02d "
                      "<FREQ:6>14.195 <MODE:3>SSB <SUBMODE:3>USB <RST_RCVD:2>59 <RST_SENT:2>57 "
                      "<TX_PWR:3>100 <NAME:4>Juan <EOR>\r\n",
                      std::strlen(call), call, month, day, minute / 60, minute % 60);
        out += line;
    }
    return out;
}

// A log as today's operators keep it: `count` contacts of `stations` stations, most of them in
// digital modes, each with fields the contact record cannot hold (seconds, grid, zones, QSL
// statuses of the confirmation services, contest and activity references, station fields).
inline std::string modernAdifLog(int count, int stations) {
    std::string out = "modern\r\n<ADIF_VER:5>3.1.6 <PROGRAMID:4>test <EOH>\r\n";
    static const char* const modes[] = {"<MODE:3>FT8", "<MODE:4>MFSK <SUBMODE:3>FT4",
                                        "<MODE:3>SSB <SUBMODE:3>USB", "<MODE:2>CW",
                                        "<MODE:3>PSK <SUBMODE:5>PSK31"};
    char line[768];
    for (int n = 0; n < count; ++n) {
        char call[7];
        std::snprintf(call, sizeof call, "K%d%c%c%c", n % stations % 10,
                      'A' + n % stations / 10 % 26, 'A' + n % stations / 260 % 26,
                      'A' + n % stations / 6760 % 26);
        const int day = 1 + n / 1440 % 28, month = 1 + n / 40320 % 12, minute = n % 1440;
        std::snprintf(line, sizeof line,
                      "<CALL:%zu>%s <QSO_DATE:8>2024%02d%02d <TIME_ON:6>%02d%02d%02d "
                      "<TIME_OFF:6>%02d%02d59 <FREQ:9>14.074123 <BAND:3>20m %s "
                      "<RST_RCVD:3>-10 <RST_SENT:3>-15 <TX_PWR:2>50 <GRIDSQUARE:4>FN%02d "
                      "<CQZ:1>5 <ITUZ:1>8 <DXCC:3>291 <COUNTRY:24>United States of America "
                      "<LOTW_QSL_SENT:1>Y <LOTW_QSLSDATE:8>20240601 <QSL_RCVD:1>N "
                      "<STATION_CALLSIGN:6>EA4XYZ <MY_GRIDSQUARE:6>IN80DK <OPERATOR:6>EA4XYZ "
                      "<NAME:4>John <COMMENT:8>tnx qso! <EOR>\r\n",
                      std::strlen(call), call, month, day, minute / 60, minute % 60, n % 60,
                      minute / 60, minute % 60, modes[n % 5], n % 100);
        out += line;
    }
    return out;
}

}  // namespace bench_support
