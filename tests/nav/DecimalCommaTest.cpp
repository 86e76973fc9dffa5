// The texts the navigation code writes into files, sentences and windows are
// the same bytes on a desktop whose language writes a decimal comma: each is
// made under C and again with the C library's locale German (a locale the
// suite makes for itself), as the GUI toolkit sets it from such a desktop.

#include "support/DecimalComma.h"
#include "nav/AisTargetInfo.h"
#include "nav/ChartConfig.h"
#include "nav/ChartletReference.h"
#include "nav/KVconfig.h"
#include "nav/LatLonText.h"
#include "nav/NavState.h"
#include "nav/PositionReadout.h"
#include "nav/geodesy/Lat_Grid.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    ResetNavState();
    CurLat = 50.0171633333333;
    CurLon = 1.30625;
    CosLat = std::cos(CurLat * M_PI / 180);
    DistanceFactor = 1.852;
    texts.push_back(ConfigText());
    texts.push_back(ChartConfigText(ChartConfigValues { 50.5, 1.25, 64.0, 0, -0.005, 0.01 }));
    ChartletReference reference;
    reference.nwLat = 50.81;
    reference.nwLon = 1.3125;
    reference.seLat = 50.7925;
    reference.seLon = 1.29;
    texts.push_back(FormatChartletReference(reference));
    std::string lat, lon;
    FormatLatLonDM(CurLat, CurLon, lat, lon);
    texts.push_back(lat + lon);
    std::string northing, easting, gridRef;
    geodesy::LatLongToOSGrid(CurLat, -CurLon, false, northing, easting, gridRef);
    texts.push_back(northing + " " + easting);
    texts.push_back(CursorPositionReadout(CurLat, CurLon));

    AisTargetCount = 1;
    nav::AisTargetRecord& t = AisTargets[1];
    t.messageType = 1;
    t.mmsi = 235012345;
    t.draught = 57;
    t.speedOverGround = 123;
    t.courseOverGround = 2351;
    t.latitude = 30480625; // 50 48.0625 N
    t.longitude = -780000;
    t.trailCount = 1;
    t.trail[1] = { 50.81, -1.3 };
    for (const std::string& line : nav::AisTargetInfoLines(1, nav::AisInfoContext {}))
        texts.push_back(line);
    return texts;
}

TEST(DecimalCommaTest, NavigationTextsAreTheSameUnderAGermanLocale)
{
    const std::string folder = kvtest::DecimalCommaLocaleFolder();
    if (folder.empty())
        GTEST_SKIP() << kvtest::kNoLocaledef;
    const std::vector<std::string> underC = Texts();
    ASSERT_GT(underC.size(), 20u);
    EXPECT_EQ(underC[3],
        "50\xB0"
        "01.02980N001\xB0"
        "18.37500W");
    EXPECT_NE(std::find(underC.begin(), underC.end(),
                  "Lat 50\xB0"
                  "48.062 N"),
        underC.end());
    kvtest::DecimalCommaScope german(folder);
    ASSERT_TRUE(german.active());
    ASSERT_EQ(kvtest::CurrentDecimalPoint(), ",");
    const std::vector<std::string> underGerman = Texts();
    ASSERT_EQ(underGerman.size(), underC.size());
    for (std::size_t i = 0; i < underC.size(); ++i)
        EXPECT_EQ(underGerman[i], underC[i]) << i;
}

} // namespace
