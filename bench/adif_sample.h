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

}  // namespace bench_support
