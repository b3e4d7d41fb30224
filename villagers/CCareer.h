#pragma once
#include <cstddef>
#include <cstdint>

#include "services/theStringIds.h"

class CVillager;
class kivRecordStream;

// A villager's job: one of 132 jobs in three career groups, a level 0..7, experience
// toward the next promotion and the salary of the job's row at that level. The 16-byte
// form is part of the villager save record.
struct CCareer {
    static constexpr size_t kSize = 16;
    static constexpr int32_t kJobCount = 132;
    static constexpr int32_t kLevels = 8;
    static constexpr int32_t kTopLevel = 7;
    static constexpr int32_t kPromotionExperience = 3000;
    static constexpr int kJobTitleFirstString = eString_PastryDesigner;
    static constexpr int kLevelNameFirstString = eString_Beginner;

    int32_t job = -1;    // 0..131, -1 none
    int32_t level = -1;  // 0..7, -1 none
    int32_t experience = 0;
    int32_t salary = 0;  // coins

    void Clear();
    void RollRandomJob();
    void AssignRandomJob() { RollRandomJob(); }
    void RefreshSalary();
    void CopyFrom(const CCareer& other) { *this = other; }
    bool HasJob() const { return job >= 0 && job < kJobCount; }

    // 0 no job, 1 jobs 0..37, 2 jobs 38..94, 3 jobs 95..131.
    int GetCareerGroup() const;
    // The work activity of the group: 71, 44, 75; 0 without a job.
    int GetWorkActivity() const;
    // "" without a job.
    const char* GetJobTitle() const;
    const char* GetLevelName() const;

    // Whether a work attempt succeeds; before the work tip has been shown it always does.
    bool RollWorkSuccess() const;
    // One shift of work: experience, the status line, pay, and a promotion when the
    // experience reaches 3000.
    void DoWorkShift(CVillager& villager, bool pay, bool forcePromotion);

    static void Transfer(kivRecordStream& s, CCareer& c);
    // Job and level back into their ranges; an impossible pair clears the career.
    void Sanitize();
};

// Salary of a job at a level; 0 outside the table.
int32_t GetJobSalary(int32_t job, int32_t level);
const char* GetJobTitleById(int32_t job);
