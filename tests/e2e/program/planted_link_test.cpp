// A P1 link planted by another user in a sticky directory that everyone may
// write (/tmp) is not followed: a root run would overwrite whatever it names.
// As the kernel's protected_symlinks rule has it, such a link is followed only
// when it belongs to the running user or to the directory's owner.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "listing_example.hpp"
#include "program_runs.hpp"

namespace counttab::testing {
namespace {

// The ordinary user of unprivileged(), who plants links; made when the system has none.
constexpr const char* kUser = "nobody";

std::optional<passwd> planting_user() {
  if (const passwd* user = ::getpwnam(kUser)) return *user;
  const PipedResult made =
      run_piped({"/usr/sbin/useradd", "--system", "--no-create-home", kUser}, "");
  if (const passwd* user = ::getpwnam(kUser)) return *user;
  ADD_FAILURE() << "no user " << kUser << ": " << made.err;
  return std::nullopt;
}

// Makes the link `P1` -> `target` in the directory as the planting user.
void plant_link(const ScratchDirectory& directory, const std::string& target) {
  std::vector<std::string> argv = {"/usr/bin/env", "-C", directory.path()};
  for (const std::string& part : unprivileged()) argv.push_back(part);
  for (const std::string part : {"/bin/ln", "-s", target.c_str(), "P1"}) argv.push_back(part);
  const PipedResult planted = run_piped(argv, "");
  ASSERT_EQ(exit_status(planted.status), 0) << planted.err;
}

uid_t link_owner(const ScratchDirectory& directory) {
  struct stat status {};
  EXPECT_EQ(::lstat(directory.file("P1").c_str(), &status), 0);
  return status.st_uid;
}

TEST(ProgramPlantedLinkTest, OnlyTrustedLinksAreFollowedInASharedStickyDirectory) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root: the danger is a root run, and planting needs another user";
  const std::optional<passwd> user = planting_user();
  ASSERT_TRUE(user);
  struct Case {
    const char* name;
    bool directory_of_the_planter;  // the sticky directory belongs to the planter
    bool planted_by_root;           // the running user made the link
    bool target_exists;
    bool followed;
  };
  const Case cases[] = {
      {"another user's link", false, false, true, false},
      {"another user's link to no file", false, false, false, false},
      {"the running user's own link", false, true, true, true},
      {"the directory owner's link", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    ASSERT_EQ(::chmod(directory.path().c_str(), 01777), 0);
    if (c.directory_of_the_planter) {
      ASSERT_EQ(::chown(directory.path().c_str(), user->pw_uid, user->pw_gid), 0);
    }
    const std::string target = "precious";
    const std::string old_content = "root's own file\n";
    if (c.target_exists) directory.write(target, old_content);
    if (c.planted_by_root) {
      ASSERT_EQ(::symlink(target.c_str(), directory.file("P1").c_str()), 0);
    } else {
      plant_link(directory, target);
      ASSERT_EQ(link_owner(directory), user->pw_uid);
    }

    const PipedResult run = run_piped(counttab_in(directory), input_lines(example_values()));
    if (c.followed) {
      EXPECT_EQ(exit_status(run.status), 0) << run.err;
      EXPECT_EQ(directory.read(target), example_listing(14));
    } else {
      expect_piped_fault(run, 75, 44);
      EXPECT_EQ(directory.read(target),
                c.target_exists ? std::optional<std::string>(old_content) : std::nullopt);
    }
  }
}

// The rule holds for every link on the way to the file, not only for P1 itself,
// and a FIFO or regular file planted as P1 is refused as a link is: the kernel's
// protected_* switches are off on the test machines, so the program's own rule
// is the only guard. A FIFO is refused without waiting for a reader.
TEST(ProgramPlantedLinkTest, PlantedLinksOnTheWayFifosAndFilesAreRefused) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root: the danger is a root run, and planting needs another user";
  const std::optional<passwd> user = planting_user();
  ASSERT_TRUE(user);
  enum class Owner { kRoot, kPlanter };
  struct Entry {
    const char* name;
    enum { kLink, kFifo, kFile } kind;
    std::string target;  // a link's target; a file's content
    Owner owner;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;  // made in the shared directory, in order
    bool directory_of_the_planter;
    bool followed;
  };
  // "../private/victim": a file of root's outside the shared directory.
  const std::string victim = "../private/victim";
  const Case cases[] = {
      {"root's link to another user's link",
       {{"Q", Entry::kLink, victim, Owner::kPlanter}, {"P1", Entry::kLink, "Q", Owner::kRoot}},
       false,
       false},
      {"the same through ./",
       {{"Q", Entry::kLink, victim, Owner::kPlanter}, {"P1", Entry::kLink, "./Q", Owner::kRoot}},
       false,
       false},
      {"another user's link to a directory on the way",
       {{"D", Entry::kLink, "../private", Owner::kPlanter},
        {"P1", Entry::kLink, "D/victim", Owner::kRoot}},
       false,
       false},
      {"a chain of root's own links",
       {{"Q", Entry::kLink, victim, Owner::kRoot}, {"P1", Entry::kLink, "Q", Owner::kRoot}},
       false,
       true},
      {"another user's FIFO", {{"P1", Entry::kFifo, "", Owner::kPlanter}}, false, false},
      {"another user's file anyone may write",
       {{"P1", Entry::kFile, "planted\n", Owner::kPlanter}},
       false,
       false},
      {"the directory owner's file",
       {{"P1", Entry::kFile, "planted\n", Owner::kPlanter}},
       true,
       true},
  };
  const std::string old_content = "root's own file\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory base;
    ASSERT_EQ(::mkdir(base.file("private").c_str(), 0700), 0);
    base.write("private/victim", old_content);
    const std::string shared = base.file("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    if (c.directory_of_the_planter) {
      ASSERT_EQ(::chown(shared.c_str(), user->pw_uid, user->pw_gid), 0);
    }
    for (const Entry& e : c.entries) {
      const std::string path = shared + "/" + e.name;
      switch (e.kind) {
        case Entry::kLink:
          ASSERT_EQ(::symlink(e.target.c_str(), path.c_str()), 0);
          break;
        case Entry::kFifo:
          ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
          break;
        case Entry::kFile:
          base.write("shared/" + std::string(e.name), e.target);
          break;
      }
      if (e.kind != Entry::kLink) {
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
      }
      if (e.owner == Owner::kPlanter) {
        ASSERT_EQ(::lchown(path.c_str(), user->pw_uid, user->pw_gid), 0);
      }
    }
    const Entry& p1 = c.entries.back();
    const std::string p1_path = p1.kind == Entry::kFile ? "shared/P1" : "private/victim";
    const std::string p1_before = p1.kind == Entry::kFile ? p1.target : old_content;

    std::vector<std::string> argv = {"/usr/bin/env", "-C", shared, COUNTTAB_PATH};
    const PipedResult run = run_piped(argv, input_lines(example_values()));
    if (c.followed) {
      EXPECT_EQ(exit_status(run.status), 0) << run.err;
      EXPECT_EQ(base.read(p1_path), example_listing(14));
    } else {
      ASSERT_TRUE(run.status) << "the run did not end";
      expect_piped_fault(run, 75, 44);
      EXPECT_EQ(base.read(p1_path), p1_before);
      EXPECT_EQ(base.read("private/victim"), old_content);
    }
  }
}

}  // namespace
}  // namespace counttab::testing
