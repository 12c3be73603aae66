/* Added to the linker's own script (INSERT) after run_code.ld: the code that
   an ordinary run does not execute, and the constants of what only some runs
   do, in segments of their own behind a gap. The kernel maps a program's file
   in whole blocks around each page a run touches (64 KiB, or the page cache's
   whole large folio), but never past the end of a segment's mapping; the gap
   keeps each of these a mapping of its own, so a run that does not touch them
   does not pay for them. Within the code, what runs together stays together:
   the terminal's screen and keys (a run on a terminal), the report and the
   crystal table (when asked), the parts the compiler split off as unlikely,
   the C++ runtime's unwinder and name demangler (when something is thrown),
   then the rest. The constants set apart are those of the same parts, the
   help, and the type names only a thrown exception's match reads. */
SECTIONS
{
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
  .text.rare :
  {
    *libcounttab_terminal.a:terminal_screen.cpp.o(.text .text.*)
    *libcounttab_terminal.a:key_decoder.cpp.o(.text .text.*)
    *libcounttab_terminal.a:terminal_keys.cpp.o(.text .text.*)
    *libcounttab_report.a:*(.text .text.*)
    *(.text.unlikely .text.unlikely.*)
    *libgcc_eh.a:*(.text .text.*)
    *libstdc++.a:cp-demangle.o(.text .text.*)
    *(.text .text.*)
  }
}
INSERT AFTER .fini;

SECTIONS
{
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
  .rodata.rare :
  {
    *libcounttab_terminal.a:terminal_screen.cpp.o(.rodata .rodata.*)
    *libcounttab_terminal.a:key_decoder.cpp.o(.rodata .rodata.*)
    *libcounttab_terminal.a:terminal_keys.cpp.o(.rodata .rodata.*)
    *libcounttab_terminal.a:terminal_signals.cpp.o(.rodata .rodata.*)
    *libcounttab_report.a:*(.rodata .rodata.*)
    *libcounttab_cli.a:system_notes.cpp.o(.rodata .rodata.*)
    *(.rodata._ZN8counttab3cli9help_text*)
    *(.rodata._ZTS*)
    *libgcc_eh.a:*(.rodata .rodata.*)
    *libstdc++.a:*(.rodata .rodata.*)
  }
}
INSERT BEFORE .eh_frame_hdr;

/* The signal dispositions a terminal run saves (ten KiB, untouched by other
   runs) after all other zeroed data, so that what every run writes there stays
   on the data's own page. */
SECTIONS
{
  .bss.rare (NOLOAD) :
  {
    *libcounttab_terminal.a:terminal_signals.cpp.o(.bss .bss.*)
  }
}
INSERT AFTER .bss;
