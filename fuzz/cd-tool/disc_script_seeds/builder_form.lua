PLAIN_FILE  = 1
BUFFER_FILE = 2
DIRECTORY   = 3
file_list = {
{ "0.00",   PLAIN_FILE, "0.00" },
  { "SYSTEM.CNF",   BUFFER_FILE, "BOOT2 = cdrom0:\\CORVANE.ELF;1\r\nVER = 1.10\r\nVMODE = PAL\r\n" },
  { "CORVANE.ELF",   PLAIN_FILE, "CORVANE.ELF"  },
  { "INSTALL.DAT",   PLAIN_FILE, "INSTALL.DAT"  },
            { "APP",         DIRECTORY,
                {
                   { "APP.ELF",   PLAIN_FILE,  "APP\\APP.ELF" },
                }
                },
                }
function process(root, files)
    for i, file in ipairs(files) do
        if (file[2] == DIRECTORY) then
            subdir = iso:createdir(root, file[1])
            subdir:setbasicsxa()
            process(subdir, file[3])
        elseif (file[2] == BUFFER_FILE) then
            tmpfile = Buffer()
            tmpfile:write(file[3])
            iso:createfile(root, file[1], tmpfile):setbasicsxa()
        elseif (file[2] == PLAIN_FILE) then
            iso:createfile(root, file[1], Input(file[3])):setbasicsxa()
        end
    end
end

function main()
    local root
    iso:foreword(cdutil)
    pvd = createpvd(cdutil)
    pvd.sysid = "PLAYSTATION"
    pvd.volid = "Corvane 1.0"
    pvd.volcreat.year = 2005
    pvd.volcreat.month = 5
    root = iso:setbasics(pvd)
    process(root, file_list)
    falsesect = {}
    for i = 1, 15, 1 do
        iso:createsector(falsesect, MODE2_FORM1)
    end
    for i = 1, 2, 1 do
        iso:createsector(falsesect, MODE2)
    end
    iso:close()
end
main()
