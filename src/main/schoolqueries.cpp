/*
 * Builds the SQL texts that narrow the choice from state to region to school and read the stored
 * choice and a school's row; nothing is executed here.
 */
#include "main/schoolqueries.h"

#include "db/conversion.h"

QString statesSql()
{
    // Rows come sorted by name, so a position in the result is not a STATE_ID.
    return QStringLiteral("SELECT * FROM States WHERE STATE_ID<>202 Order by StateName");
}

QString regionsOfStateSql(int stateId)
{
    return QStringLiteral("SELECT * FROM Regions WHERE STATE_ID=") + sqlInteger(stateId)
        + QStringLiteral(" Order by RegionName");
}

QString schoolsOfRegionSql(int regionId)
{
    // Both joined tables have a Region_ID, so the condition has to name the table.
    return QStringLiteral("SELECT * FROM Regions INNER JOIN Schools ON Regions.Region_ID = Schools.Region_ID WHERE "
                          "Schools.Region_ID=")
        + sqlInteger(regionId) + QStringLiteral(" Order by SchoolName");
}

QString storedChoiceSql()
{
    return QStringLiteral("SELECT * FROM Sel");
}

QString schoolDetailsSql(int schoolId)
{
    return QStringLiteral("SELECT * FROM Schools Where School_ID=  ") + sqlInteger(schoolId);
}

QString schoolRowSql(int schoolId)
{
    return QStringLiteral("SELECT * FROM Schools Where School_ID=") + sqlInteger(schoolId);
}
